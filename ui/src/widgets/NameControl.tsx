import { useLayoutEffect, useRef, type ChangeEvent, type ComponentProps } from "react";
import { Form } from "react-bootstrap";

/** Why a name of spaces alone is not taken. */
export const NAME_BLANK = "Type a name: spaces alone are no name.";

/** Why `text` is no name: the empty text when it holds more than spaces, or nothing at all. */
export function nameRefusal(text: string): string {
  return text !== "" && text.trim() === "" ? NAME_BLANK : "";
}

type Props = Omit<
  ComponentProps<typeof Form.Control>,
  "type" | "value" | "isInvalid" | "onChange"
> & {
  value: string;
  onChange: (event: ChangeEvent<HTMLInputElement>) => void;
};

/**
 * A required name field that refuses a name of spaces alone, saying so
 * below itself; the form it is in does not submit until it is corrected.
 */
export function NameControl({ value, ...props }: Props) {
  const field = useRef<HTMLInputElement>(null);
  const refusal = nameRefusal(value);
  useLayoutEffect(() => field.current?.setCustomValidity(refusal), [refusal]);
  return (
    <>
      <Form.Control
        {...props}
        ref={field}
        type="text"
        required
        value={value}
        isInvalid={!!refusal}
      />
      {refusal && <Form.Control.Feedback type="invalid">{refusal}</Form.Control.Feedback>}
    </>
  );
}
