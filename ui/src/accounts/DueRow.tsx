import { Button } from "react-bootstrap";
import { storedText } from "../lib/values";
import type { Due } from "./dues";
import { cashPositionText, finePositionText, sideOf } from "../lib/positions";

export const DUES_HEADINGS = ["#", "Cust. ID", "Name", "Phone Number", "Fine", "Cash"];

const SIDE_COLOUR = { Jama: "text-success", Baki: "text-danger", settled: undefined };

interface Props {
  due: Due;
  /** Position in the list shown, from 0. */
  index: number;
  /** Opens the customer's statement; a printed row has none. */
  onOpen?: (due: Due) => void;
  measureRow?: (row: HTMLTableRowElement | null) => void;
}

/** One customer of the dues list, with both positions. */
export function DueRow({ due, index, onOpen, measureRow }: Props) {
  const { customer } = due;
  return (
    <tr
      ref={measureRow}
      data-index={index}
      onClick={onOpen && (() => onOpen(due))}
      style={onOpen && { cursor: "pointer" }}
    >
      <td>{index + 1}</td>
      <td>{storedText(customer.id)}</td>
      <td>{storedText(customer.customerDetails?.name)}</td>
      <td>{storedText(customer.customerDetails?.p_no)}</td>
      <td className={SIDE_COLOUR[sideOf(due.fine)]}>{finePositionText(due.fine)}</td>
      <td className={SIDE_COLOUR[sideOf(due.cash)]}>{cashPositionText(due.cash)}</td>
      {onOpen && (
        <td>
          <Button size="sm" style={{ fontSize: 12 }}>
            Statement
          </Button>
        </td>
      )}
    </tr>
  );
}
