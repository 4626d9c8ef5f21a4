import type { InputHTMLAttributes, WheelEvent } from "react";
import { Form, type FormControlProps } from "react-bootstrap";

type Props = Omit<InputHTMLAttributes<HTMLInputElement>, "type" | "size"> & {
  size?: FormControlProps["size"];
};

/**
 * A number field that lets go of the focus when the mouse wheel turns over
 * it, so scrolling the page never changes an amount.
 */
export function NumberControl(props: Props) {
  return (
    <Form.Control
      {...(props as FormControlProps)}
      type="number"
      onWheel={(event: WheelEvent<HTMLInputElement>) => event.currentTarget.blur()}
    />
  );
}
