import {
  useLayoutEffect,
  useRef,
  useState,
  type ChangeEvent,
  type FocusEvent,
  type FormEvent,
  type InputHTMLAttributes,
  type WheelEvent,
} from "react";
import { Form, type FormControlProps } from "react-bootstrap";

type Props = Omit<InputHTMLAttributes<HTMLInputElement>, "type" | "size"> & {
  size?: FormControlProps["size"];
  /**
   * Every keystroke's text as the web view reports it: the empty text while
   * the field holds no number. A field that keeps its own draft of what was
   * typed takes it from here, so unfinished text ("-", "1e") stays as typed.
   */
  onText?: (text: string) => void;
  /** Why the value in the field cannot be taken, when it is a number that is refused. */
  refusal?: string;
};

/** A keystroke that would have made a held number no number was undone. */
export const NUMBER_KEPT =
  "The field keeps the number before: what was typed is too large, or no number.";
/** The field holds text that the web view cannot read as a number. */
export const NO_NUMBER = "This is no number the ledger can keep: it is too large or unfinished.";

/**
 * A number field that lets go of the focus when the mouse wheel turns over
 * it, so scrolling the page never changes an amount.
 *
 * The web view reads a field's text as no value at all when it is no number
 * it can hold (more than 308 digits, or "-" on its own): such text is never
 * passed on as an empty field. A field whose value the screen holds goes back
 * to the number it held; a field that keeps its own text keeps what was
 * typed and counts as invalid (its form does not submit) until corrected.
 * Either way the field says so below itself.
 */
export function NumberControl({ onChange, onBlur, onInvalid, onText, refusal, ...props }: Props) {
  const field = useRef<HTMLInputElement>(null);
  const [problem, setProblem] = useState<"none" | "typed" | "undone">("none");
  // unfinished text is only pointed out once the shopkeeper leaves the field
  const [told, setTold] = useState(false);

  // After every drawing, not only when `problem` changes: the screen may put
  // a number back in any later drawing. It sets state only when it finds the
  // number put back, after which `problem` is no longer "typed".
  // eslint-disable-next-line react-hooks/exhaustive-deps -- runs after every drawing on purpose
  useLayoutEffect(() => {
    const input = field.current;
    if (!input) return;
    if (problem === "typed" && !input.validity.badInput) {
      // the screen put its number back
      setProblem("undone");
    }
    input.setCustomValidity(input.validity.badInput ? NO_NUMBER : (refusal ?? ""));
  });

  const message =
    problem === "undone"
      ? NUMBER_KEPT
      : problem === "typed"
        ? told
          ? NO_NUMBER
          : ""
        : (refusal ?? "");
  return (
    <>
      <Form.Control
        {...(props as FormControlProps)}
        ref={field}
        type="number"
        isInvalid={message !== ""}
        onWheel={(event: WheelEvent<HTMLInputElement>) => event.currentTarget.blur()}
        // every keystroke, also those that leave the value the web view
        // reports unchanged (empty, for text that is no number)
        onInput={(event) => {
          const input = event.currentTarget as HTMLInputElement;
          if (input.validity.badInput) {
            input.setCustomValidity(NO_NUMBER);
            setProblem("typed");
          } else {
            input.setCustomValidity(refusal ?? "");
            setProblem("none");
            setTold(false);
          }
          onText?.(input.value);
        }}
        onChange={(event: ChangeEvent<HTMLInputElement>) => {
          // text that is no number is never passed on as an empty field
          if (!event.currentTarget.validity.badInput) onChange?.(event);
        }}
        onBlur={(event: FocusEvent<HTMLInputElement>) => {
          if (event.currentTarget.validity.badInput) setTold(true);
          onBlur?.(event);
        }}
        onInvalid={(event: FormEvent<HTMLInputElement>) => {
          setTold(true);
          onInvalid?.(event);
        }}
      />
      {message && <Form.Control.Feedback type="invalid">{message}</Form.Control.Feedback>}
    </>
  );
}
