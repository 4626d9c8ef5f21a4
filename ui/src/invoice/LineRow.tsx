import { memo, type KeyboardEvent } from "react";
import { Button } from "react-bootstrap";
import { MdCancel } from "react-icons/md";
import { NumberControl } from "../widgets/NumberControl";
import type { PurchaseLine } from "../store/records";
import { storedText } from "../lib/values";
import type { EnteredKey } from "./lineMath";
import { lineWarning, negativeFigures } from "./lineWarning";
import { COLUMNS } from "./invoiceRows";

interface Props {
  line: PurchaseLine;
  /** Position in the open invoice, from 0. */
  index: number;
  /**
   * The line as it was brought back from the draft at start: its fields
   * show its figures again. Any other line's fields start empty.
   */
  restored: boolean;
  onEnter: (index: number, key: EnteredKey, text: string) => void;
  onRemove: (index: number, line: PurchaseLine) => void;
  /** Enter in a field: the shopkeeper moves on to the next field. */
  onNext: (event: KeyboardEvent<HTMLInputElement>) => void;
}

/** What a restored line's field shows: the figure, or nothing for 0. */
function figureText(value: number): string {
  return value === 0 ? "" : storedText(value);
}

/** One line of the invoice being written, with its four entry fields. */
export const LineRow = memo(function LineRow(props: Props) {
  const { line, index, restored, onEnter, onRemove, onNext } = props;
  const negative = negativeFigures(line);
  const warning = lineWarning(line);

  // The fields are never filled from the line after they are first drawn:
  // each shows what was typed into it since.
  function field(key: EnteredKey, name: string, placeholder: string, maxWidth: number) {
    return (
      <td className="px-0">
        <NumberControl
          name={name}
          placeholder={placeholder}
          aria-label={placeholder}
          size="sm"
          className="text-center mx-auto px-1"
          style={{ width: maxWidth }}
          defaultValue={restored ? figureText(line[key]) : undefined}
          enterKeyHint="next"
          data-line-field={key}
          onKeyDown={(event) => {
            if (event.key === "Enter") onNext(event);
          }}
          onChange={(event) => onEnter(index, key, event.currentTarget.value)}
        />
      </td>
    );
  }

  function derived(key: "net_wt" | "fine" | "laborCharge") {
    return (
      <td className={negative.has(key) ? "text-danger fw-bold" : undefined}>
        {storedText(line[key])}
      </td>
    );
  }

  return (
    <>
      <tr
        className="text-center align-middle border-0"
        aria-describedby={warning ? `line-warning-${index}` : undefined}
      >
        <td>
          {index + 1}{" "}
          {/* out of the typing path: Tab goes from a line's last field to the next line's first */}
          <Button
            variant="link"
            tabIndex={-1}
            className="p-0 border-0 bg-transparent text-danger align-baseline"
            aria-label={`Remove line ${index + 1}`}
            onClick={() => onRemove(index, line)}
          >
            <MdCancel />
          </Button>
        </td>
        <td>{storedText(line.name)}</td>
        <td>{storedText(line.addedQty)}</td>
        {field("wt", "weight", "Weight", 60)}
        {field("panni", "panni", "Panni", 60)}
        {derived("net_wt")}
        {field("tunch", "tunch", "Tunch", 60)}
        {derived("fine")}
        {field("laborRate", "laborRate", "Labor Rate", 70)}
        {derived("laborCharge")}
      </tr>
      {warning && (
        <tr className="line-warning">
          <td
            id={`line-warning-${index}`}
            colSpan={COLUMNS}
            className="text-danger text-start py-0"
            role="note"
          >
            Line {index + 1}: {warning}. It is kept as it is; check the figures typed.
          </td>
        </tr>
      )}
    </>
  );
});
