import { memo } from "react";
import { Button } from "react-bootstrap";
import { MdCancel } from "react-icons/md";
import { NumberControl } from "../widgets/NumberControl";
import type { PurchaseLine } from "../store/records";
import { storedText } from "../store/values";
import type { EnteredKey } from "./lineMath";

interface Props {
  line: PurchaseLine;
  /** Position in the open invoice, from 0. */
  index: number;
  onEnter: (index: number, key: EnteredKey, text: string) => void;
  onRemove: (index: number, line: PurchaseLine) => void;
}

/** One line of the invoice being written, with its four entry fields. */
export const LineRow = memo(function LineRow({ line, index, onEnter, onRemove }: Props) {
  // The fields start empty and are never filled from the line: each shows
  // what was typed into it since the row was first drawn.
  function field(key: EnteredKey, name: string, placeholder: string, maxWidth: number) {
    return (
      <td className="px-0">
        <NumberControl
          name={name}
          placeholder={placeholder}
          aria-label={placeholder}
          size="sm"
          className="text-center mx-auto px-1"
          style={{ width: maxWidth, fontSize: 12 }}
          onChange={(event) => onEnter(index, key, event.currentTarget.value)}
        />
      </td>
    );
  }

  return (
    <tr className="text-center align-middle border-0">
      <td>
        {index + 1}{" "}
        <Button
          variant="link"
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
      <td>{storedText(line.net_wt)}</td>
      {field("tunch", "tunch", "Tunch", 60)}
      <td>{storedText(line.fine)}</td>
      {field("laborRate", "laborRate", "Labor Rate", 70)}
      <td>{storedText(line.laborCharge)}</td>
    </tr>
  );
});
