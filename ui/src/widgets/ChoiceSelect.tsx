import { Col, Form } from "react-bootstrap";

interface Props<T extends string> {
  label: string;
  /** The choices, each its value and its text. */
  options: readonly (readonly [T, string])[];
  value: T;
  onChange: (value: T) => void;
  disabled?: boolean;
  controlId: string;
}

/** A labelled list of choices, in a column of its own width. */
export function ChoiceSelect<T extends string>({
  label,
  options,
  value,
  onChange,
  disabled,
  controlId,
}: Props<T>) {
  return (
    <Form.Group as={Col} xs="auto" controlId={controlId}>
      <Form.Label className="mb-0 small">{label}</Form.Label>
      <Form.Select
        size="sm"
        value={value}
        disabled={disabled}
        onChange={(event) => onChange(event.target.value as T)}
      >
        {options.map(([option, text]) => (
          <option key={option} value={option}>
            {text}
          </option>
        ))}
      </Form.Select>
    </Form.Group>
  );
}
