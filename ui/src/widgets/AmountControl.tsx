import { useState, type ComponentProps } from "react";
import { NumberControl } from "./NumberControl";

type Props = Omit<ComponentProps<typeof NumberControl>, "value" | "onText"> & {
  /** What the field shows while it is not being typed into. */
  shown: string | number;
};

/**
 * An amount field that shows `shown` while it is not being typed into.
 * While the shopkeeper is typing, it keeps the text as typed instead, so that
 * "0.5" or "-2" can be entered without the field blanking at the first "0",
 * and unfinished text ("-" after backspacing "-3") stays as it is.
 */
export function AmountControl({ shown, onFocus, onBlur, ...props }: Props) {
  const [draft, setDraft] = useState<string | null>(null);
  return (
    <NumberControl
      {...props}
      value={draft ?? shown}
      onText={setDraft}
      onFocus={(event) => {
        setDraft(event.currentTarget.value);
        onFocus?.(event);
      }}
      onBlur={(event) => {
        // text that is no number stays in the field, to be corrected
        setDraft(event.currentTarget.validity.badInput ? "" : null);
        onBlur?.(event);
      }}
    />
  );
}
