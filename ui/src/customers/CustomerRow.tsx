import { Button } from "react-bootstrap";
import { FaPencilAlt, FaTrashAlt } from "react-icons/fa";
import type { CustomerSummary } from "../store/records";
import { storedText } from "../store/values";

export interface CustomerActions {
  onMakeInvoice: (customer: CustomerSummary) => void;
  /** Opens the list of the customer's saved invoices. */
  onShow: (customer: CustomerSummary) => void;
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
      <td>{storedText(customerDetails?.p_no)}</td>
      <td>{storedText(cash?.jama)}</td>
      <td>{storedText(cash?.baki)}</td>
      <td>{storedText(fine?.jama)}</td>
      <td>{storedText(fine?.baki)}</td>
      <td>{orErr(customer.date)}</td>
      <td>
        <div className="d-flex justify-content-between ">
          <Button size="sm" style={SMALL_TEXT} onClick={() => actions.onMakeInvoice(customer)}>
            Make Invoice
          </Button>
          <Button size="sm" style={SMALL_TEXT} onClick={() => actions.onShow(customer)}>
            Show
          </Button>
          <Button variant="warning" aria-label="Edit" onClick={() => actions.onEdit(customer)}>
            <FaPencilAlt />
          </Button>
          <Button variant="danger" aria-label="Delete" onClick={() => actions.onDelete(customer)}>
            <FaTrashAlt />
          </Button>
        </div>
      </td>
    </tr>
  );
}
