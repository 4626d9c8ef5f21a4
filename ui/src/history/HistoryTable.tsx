import { CancelledMark } from "../widgets/CancelledMark";
import { Button, Table } from "react-bootstrap";
import { SCREEN_TABLE_TEXT } from "../widgets/screenTable";
import { SpacerRow } from "../widgets/SpacerRow";
import { useWindowRows } from "../widgets/useWindowRows";
import type { InvoiceRecord } from "../store/records";
import { storedText } from "../lib/values";

interface Props {
  /** The invoices to list, in key order; the table shows the last first. */
  invoices: readonly InvoiceRecord[];
  onShow: (record: InvoiceRecord) => void;
  /** Said under the header when the filters leave no invoice. */
  noResult?: string;
}

const COLUMNS = 6;

/**
 * The listed invoices, the last saved first, numbered from 1. Only the rows
 * in and near the window are drawn: a shop's history runs to many thousands.
 */
export function HistoryTable({ invoices, onShow, noResult }: Props) {
  const last = invoices.length - 1;
  const { startRef, indexes, before, after, measureRow } = useWindowRows(
    invoices.length,
    (i) => i,
    41,
  );
  return (
    <Table bordered striped className="text-center" style={SCREEN_TABLE_TEXT}>
      <thead className="table-dark">
        <tr>
          <th className="px-0">S. No.</th>
          <th>Customer Name</th>
          <th>Phone Number</th>
          <th className="px-0">Date / Time</th>
          <th className="px-0">Bill No.</th>
          <th className="px-0">Actions</th>
        </tr>
      </thead>
      {noResult && (
        <tbody>
          <tr>
            <td colSpan={COLUMNS} role="status" className="text-muted">
              {noResult}
            </td>
          </tr>
        </tbody>
      )}
      <tbody ref={startRef}>
        <SpacerRow height={before} columns={COLUMNS} />
      </tbody>
      <tbody>
        {indexes.map((i) => {
          const record = invoices[last - i];
          const entry = record.Invoice;
          const details = entry?.invoice?.customerDetails;
          return (
            <tr key={i} ref={measureRow} data-index={i}>
              <td>{i + 1}</td>
              <td>{storedText(details?.name)}</td>
              <td>{storedText(details?.p_no)}</td>
              <td className="px-0">{storedText(entry?.date)}</td>
              <td className="px-0">
                {storedText(entry?.invoice?.number)}
                <CancelledMark cancelled={entry?.invoice?.cancelled} />
              </td>
              <td className="px-0">
                <Button
                  variant="primary"
                  size="sm"
                  style={{ fontSize: 12 }}
                  onClick={() => onShow(record)}
                >
                  Show
                </Button>
              </td>
            </tr>
          );
        })}
      </tbody>
      <tbody>
        <SpacerRow height={after} columns={COLUMNS} />
      </tbody>
    </Table>
  );
}
