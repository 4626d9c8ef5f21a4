import { useRef, useState, type CSSProperties } from "react";
import { Form } from "react-bootstrap";
import { FaRegCalendarAlt } from "react-icons/fa";
import { dayFieldText, readDayText } from "../lib/values";

/** What the field says of text that names no day. */
export const NO_DAY = "Write the day as DD/MM/YYYY, for example 07/12/2023.";

interface Props {
  /** The day, as a date field gives it ("2023-12-07"); "" for none. */
  value: string;
  /** The day typed or picked; "" while the text names none. */
  onChange: (day: string) => void;
  "aria-label"?: string;
  id?: string;
  required?: boolean;
  className?: string;
  style?: CSSProperties;
  size?: "sm";
}

/**
 * A day, shown and typed as DD/MM/YYYY like every date of the ledger,
 * whatever the machine's language: a browser's own date field follows the
 * machine's. The calendar button beside it offers the web view's picker.
 */
export function DayField({ value, onChange, className, style, size, ...field }: Props) {
  const [typed, setTyped] = useState(() => dayFieldText(value));
  const [shownFor, setShownFor] = useState(value);
  const picker = useRef<HTMLInputElement>(null);
  const text = useRef<HTMLInputElement>(null);

  // A day set from outside (emptied by a clear button) replaces the text;
  // text of a day not finished yet stays while the value stays "".
  if (value !== shownFor) {
    setShownFor(value);
    if (readDayText(typed) !== value) setTyped(dayFieldText(value));
  }

  function type(entered: string, input: HTMLInputElement) {
    const day = readDayText(entered) ?? "";
    input.setCustomValidity(entered.trim() !== "" && day === "" ? NO_DAY : "");
    setTyped(entered);
    setShownFor(day);
    onChange(day);
  }

  function openPicker() {
    const input = picker.current;
    if (!input) return;
    input.value = value;
    try {
      input.showPicker();
    } catch {
      // no picker in this web view: the day is typed
      text.current?.focus();
    }
  }

  return (
    <span className="d-inline-flex align-items-center position-relative">
      <Form.Control
        {...field}
        ref={text}
        type="text"
        inputMode="numeric"
        placeholder="DD/MM/YYYY"
        autoComplete="off"
        size={size}
        className={className}
        style={{ width: "8.5em", ...style }}
        value={typed}
        onChange={(event) => type(event.target.value, event.currentTarget as HTMLInputElement)}
      />
      <button
        type="button"
        className="border-0 bg-transparent px-1"
        aria-label={`Calendar for ${field["aria-label"] ?? "the day"}`}
        tabIndex={-1}
        onClick={openPicker}
      >
        <FaRegCalendarAlt />
      </button>
      {/* the web view's calendar, opened by the button; never shown as a field */}
      <input
        ref={picker}
        type="date"
        tabIndex={-1}
        aria-hidden="true"
        className="position-absolute opacity-0"
        style={{ width: 1, height: 1, right: 0, bottom: 0, pointerEvents: "none" }}
        onChange={(event) => {
          const day = event.target.value;
          if (text.current) text.current.setCustomValidity("");
          setTyped(dayFieldText(day));
          setShownFor(day);
          onChange(day);
        }}
      />
    </span>
  );
}
