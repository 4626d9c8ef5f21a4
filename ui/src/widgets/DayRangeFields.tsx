import { Form } from "react-bootstrap";
import { DayField } from "./DayField";
import { rangeRefusal, type DayRange } from "../lib/dateRange";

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

/**
 * Two days, "From" and "To", each typed as DD/MM/YYYY with its label before
 * it; either may stay empty. A "From" after its "To" is refused in words,
 * on a line of its own below them.
 */
export function DayRangeFields({ range, onChange, id }: Props) {
  const refusal = rangeRefusal(range);
  const fields = ENDS.map(([end, label]) => (
    <div key={end} className="d-flex align-items-center gap-1">
      <Form.Label htmlFor={`${id}-${end}`} className="mb-0 small">
        {label}
      </Form.Label>
      <DayField
        id={`${id}-${end}`}
        aria-label={label}
        size="sm"
        value={range[end]}
        onChange={(day) => onChange({ ...range, [end]: day })}
      />
    </div>
  ));
  return (
    <>
      {fields}
      {refusal && (
        <div role="alert" className="w-100 order-last text-danger small">
          {refusal}
        </div>
      )}
    </>
  );
}
