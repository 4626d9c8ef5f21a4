// The register as the accountant gets it: the customers shown, with both
// accounts' sides and the date their accounts were last set.
import { mapInSteps } from "../lib/nextTask";
import type { CustomerSummary } from "../store/records";
import {
  CUSTOMER_COLUMNS,
  customerCells,
  datedName,
  type ExportTable,
} from "../sheets/exportTable";

/** The customers in the list's order, made in steps: a register may hold tens of thousands. */
export async function customersTable(customers: readonly CustomerSummary[]): Promise<ExportTable> {
  return {
    fileName: datedName("Customers"),
    sheetName: "Customers",
    columns: [
      ...CUSTOMER_COLUMNS,
      { header: "Cash Jama", kind: "decimal" },
      { header: "Cash Baki", kind: "decimal" },
      { header: "Fine Jama", kind: "decimal" },
      { header: "Fine Baki", kind: "decimal" },
      { header: "On Date", kind: "dateTime" },
    ],
    rows: await mapInSteps(customers, (c, i) => [
      ...customerCells(c, i),
      c.cash?.jama,
      c.cash?.baki,
      c.fine?.jama,
      c.fine?.baki,
      c.date,
    ]),
  };
}
