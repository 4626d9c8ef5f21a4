import type { InvoiceSnapshot } from "../store/records";

/**
 * The invoice's bill number and, once cancelled, "Cancelled" with the day
 * and the reason; nothing for an invoice saved before numbers that was
 * never cancelled.
 */
export function BillNumber({ invoice }: { invoice: InvoiceSnapshot }) {
  const { number, cancelled } = invoice;
  if (number === undefined && !cancelled) return null;
  return (
    <div className="d-flex flex-wrap justify-content-between column-gap-2">
      {number !== undefined && <span className="fw-bold">Bill No. : {number}</span>}
      {cancelled && (
        <span className="fw-bold text-danger" data-cancelled>
          Cancelled on {cancelled.date.split(",")[0]}: {cancelled.reason}
        </span>
      )}
    </div>
  );
}
