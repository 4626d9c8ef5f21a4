import { Button } from "react-bootstrap";
import { FaPencilAlt, FaTrashAlt } from "react-icons/fa";
import type { CustomerSummary } from "../store/records";
import { storedText } from "../lib/values";

export interface CustomerActions {
  onMakeInvoice: (customer: CustomerSummary) => void;
  /** Opens the list of the customer's saved invoices. */
  onShow: (customer: CustomerSummary) => void;
  /** Opens "New entry": a receipt or payment without a sale. */
  onNewEntry: (customer: CustomerSummary) => void;
  onEdit: (customer: CustomerSummary) => void;
  onDelete: (customer: CustomerSummary) => void;
}

interface Props extends CustomerActions {
  customer: CustomerSummary;
  /** Position in the shown list, from 0. */
  index: number;
  measureRow: (row: HTMLTableRowElement | null) => void;
}

const SMALL_TEXT = { fontSize: 12 } as const;
const ACTIONS = { minWidth: "6.3rem" } as const;
/** Cells of figures are as wide as their figures, and never break them. */
const FIGURE = "text-nowrap";

/**
 * A date-time on two short lines, the day over the time, so the column
 * stays narrow; its text is unchanged ("07/12/2023, 3:04:05 pm").
 */
function DateLines({ text }: { text: string }) {
  const comma = text.indexOf(", ");
  if (comma < 0) return text;
  return (
    <>
      <span className="d-block">{text.slice(0, comma + 2)}</span>
      <span className="d-block text-nowrap">{text.slice(comma + 2)}</span>
    </>
  );
}

/** A key or date that should be there but is not shows "err". */
function orErr(value: unknown): string {
  return value === undefined || value === null || value === "" || value === 0
    ? "err"
    : storedText(value);
}

export function CustomerRow({ customer, index, measureRow, ...actions }: Props) {
  const { customerDetails, cash, fine } = customer;
  return (
    <tr ref={measureRow} data-index={index}>
      <td>{index + 1}</td>
      <td>{orErr(customer.id)}</td>
      <td>{storedText(customerDetails?.name)}</td>
      <td className={FIGURE}>{storedText(customerDetails?.p_no)}</td>
      <td className={FIGURE}>{storedText(cash?.jama)}</td>
      <td className={FIGURE}>{storedText(cash?.baki)}</td>
      <td className={FIGURE}>{storedText(fine?.jama)}</td>
      <td className={FIGURE}>{storedText(fine?.baki)}</td>
      <td>
        <DateLines text={orErr(customer.date)} />
      </td>
      <td>
        {/* One compact group, so that every action is within reach at 800
            pixels: in one line where the table has room, else two buttons
            over two, "Make Invoice" on two short lines. */}
        <div
          className="d-flex flex-wrap justify-content-between align-items-center gap-1"
          style={ACTIONS}
        >
          <Button
            size="sm"
            className="px-1"
            style={SMALL_TEXT}
            onClick={() => actions.onMakeInvoice(customer)}
          >
            Make Invoice
          </Button>
          <Button
            size="sm"
            className="px-1"
            style={SMALL_TEXT}
            onClick={() => actions.onShow(customer)}
          >
            Show
          </Button>
          <Button
            variant="outline-success"
            size="sm"
            className="px-1"
            style={SMALL_TEXT}
            onClick={() => actions.onNewEntry(customer)}
          >
            New entry
          </Button>
          <Button
            variant="warning"
            size="sm"
            className="px-1"
            aria-label="Edit"
            onClick={() => actions.onEdit(customer)}
          >
            <FaPencilAlt />
          </Button>
          <Button
            variant="danger"
            size="sm"
            className="px-1"
            aria-label="Delete"
            onClick={() => actions.onDelete(customer)}
          >
            <FaTrashAlt />
          </Button>
        </div>
      </td>
    </tr>
  );
}
