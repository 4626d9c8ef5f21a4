// The register as the accountant gets it: the customers shown, with both
// accounts' sides and the date their accounts were last set.
import type { CustomerSummary } from "../store/records";
import { datedName, type ExportTable } from "../sheets/exportTable";

export function customersTable(customers: readonly CustomerSummary[]): ExportTable {
  return {
    fileName: datedName("Customers"),
    sheetName: "Customers",
    columns: [
      { header: "#", kind: "count" },
      { header: "Cust. ID", kind: "count" },
      { header: "Name", kind: "text" },
      { header: "Phone Number", kind: "text" },
      { header: "Cash Jama", kind: "decimal" },
      { header: "Cash Baki", kind: "decimal" },
      { header: "Fine Jama", kind: "decimal" },
      { header: "Fine Baki", kind: "decimal" },
      { header: "On Date", kind: "dateTime" },
    ],
    rows: customers.map((c, i) => [
      i + 1,
      c.id,
      c.customerDetails?.name,
      c.customerDetails?.p_no,
      c.cash?.jama,
      c.cash?.baki,
      c.fine?.jama,
      c.fine?.baki,
      c.date,
    ]),
  };
}
