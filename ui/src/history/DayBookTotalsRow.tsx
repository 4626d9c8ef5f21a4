import { Container, Table } from "react-bootstrap";
import { rupeeText, weightText } from "../lib/positions";
import type { DayBookTotals, EntryTotals } from "./dayBook";

/** How much of the window the totals take, kept free under the table so its last rows show. */
const HEIGHT = 84;

/**
 * The totals of the invoices shown, under the table, kept at the foot of
 * the window while a long list scrolls; "…" until every invoice is read.
 */
export function DayBookTotalsRow({
  totals,
  entries,
}: {
  totals: DayBookTotals | undefined;
  entries: EntryTotals | undefined;
}) {
  const shown = (text: (value: number) => string, value: number | undefined) =>
    value === undefined ? "…" : text(value);
  return (
    <>
      <div style={{ height: HEIGHT }} />
      <div className="fixed-bottom bg-white border-top pt-1 pb-2">
        <Container>
          <Table
            bordered
            size="sm"
            className="text-center mb-0"
            style={{ fontSize: "12px" }}
            aria-label="Totals"
          >
            <thead className="table-light">
              <tr>
                <th>Invoices</th>
                <th>Total Fine</th>
                <th>Total Amount</th>
                <th>Total Labour</th>
                <th>Fine Paid</th>
                <th>Cash Paid</th>
              </tr>
            </thead>
            <tbody>
              <tr className="fw-bold">
                <td>
                  {shown(String, totals?.invoices)}
                  {totals?.cancelled ? ` (${totals.cancelled} cancelled)` : ""}
                </td>
                <td>{shown(weightText, totals?.fine)}</td>
                <td>{shown(rupeeText, totals?.amount)}</td>
                <td>{shown(rupeeText, totals?.labour)}</td>
                <td>{shown(weightText, totals?.finePaid)}</td>
                <td>{shown(rupeeText, totals?.cashPaid)}</td>
              </tr>
            </tbody>
          </Table>
          <div className="small text-center" aria-label="Entry totals">
            {entries === undefined
              ? "Entries: …"
              : [
                  `Entries: ${entries.entries}${entries.cancelled ? ` (${entries.cancelled} cancelled)` : ""}`,
                  `Cash received ${rupeeText(entries.cashReceived)}`,
                  `Cash paid ${rupeeText(entries.cashPaid)}`,
                  `Fine received ${weightText(entries.fineReceived)}`,
                  `Fine given ${weightText(entries.fineGiven)}`,
                ].join(" · ")}
          </div>
        </Container>
      </div>
    </>
  );
}
