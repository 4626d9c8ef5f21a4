import { Table } from "react-bootstrap";
import type { DuesTotals } from "./dues";
import { rupeeText, weightText } from "../lib/positions";

/** The totals that head the dues list, over the customers it shows; "…" until all are read. */
export function DuesTotalsTable({
  totals,
  fontSize,
}: {
  totals: DuesTotals | undefined;
  /** Printed, the totals take the print's small type. */
  fontSize?: number;
}) {
  const shown = (text: (value: number) => string, value: number | undefined) =>
    value === undefined ? "…" : text(value);
  return (
    <Table
      bordered
      size="sm"
      className="text-center align-middle mb-2"
      style={{ fontSize }}
      aria-label="Totals"
    >
      <thead>
        <tr>
          <th>Customers</th>
          <th>Fine receivable (Baki)</th>
          <th>Fine payable (Jama)</th>
          <th>Cash receivable (Baki)</th>
          <th>Cash payable (Jama)</th>
        </tr>
      </thead>
      <tbody>
        <tr>
          <td>{shown(String, totals?.customers)}</td>
          <td className="text-danger">{shown(weightText, totals?.fineReceivable)}</td>
          <td className="text-success">{shown(weightText, totals?.finePayable)}</td>
          <td className="text-danger">{shown(rupeeText, totals?.cashReceivable)}</td>
          <td className="text-success">{shown(rupeeText, totals?.cashPayable)}</td>
        </tr>
      </tbody>
    </Table>
  );
}
