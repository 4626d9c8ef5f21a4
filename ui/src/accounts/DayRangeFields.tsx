import { Form } from "react-bootstrap";
import type { DayRange } from "./dateRange";

interface Props {
  range: DayRange;
  onChange: (range: DayRange) => void;
  /** Makes the fields' ids, one range to a screen. */
  id: string;
}

const ENDS = [
  ["from", "From"],
  ["to", "To"],
] as const;

/** Two date fields, "From" and "To", each with its label before it; either may stay empty. */
export function DayRangeFields({ range, onChange, id }: Props) {
  return ENDS.map(([end, label]) => (
    <div key={end} className="d-flex align-items-center gap-1">
      <Form.Label htmlFor={`${id}-${end}`} className="mb-0 small">
        {label}
      </Form.Label>
      <Form.Control
        id={`${id}-${end}`}
        type="date"
        size="sm"
        style={{ width: 130 }}
        value={range[end]}
        onChange={(event) => onChange({ ...range, [end]: event.target.value })}
      />
    </div>
  ));
}
