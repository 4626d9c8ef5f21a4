import { useState, type ChangeEvent, type ComponentProps } from "react";
import { NumberControl } from "./NumberControl";

type Props = Omit<ComponentProps<typeof NumberControl>, "value"> & {
  /** What the field shows while it is not being typed into. */
  shown: string | number;
};

/**
 * An amount field that shows its value only while it is above 0. While the
 * shopkeeper is typing, it keeps the text as typed instead, so that "0.5" or
 * "-2" can be entered without the field blanking at the first "0" or "-".
 */
export function AmountControl({ shown, onChange, onFocus, onBlur, ...props }: Props) {
  const [draft, setDraft] = useState<string | null>(null);
  return (
    <NumberControl
      {...props}
      value={draft ?? shown}
      onFocus={(event) => {
        setDraft(event.currentTarget.value);
        onFocus?.(event);
      }}
      onChange={(event: ChangeEvent<HTMLInputElement>) => {
        setDraft(event.currentTarget.value);
        onChange?.(event);
      }}
      onBlur={(event) => {
        setDraft(null);
        onBlur?.(event);
      }}
    />
  );
}
