// The history as the accountant gets it: the day book (the invoices shown,
// the last saved first, with their figures) and the sales register (the
// invoices of a range of days, the first saved first, each with the
// customer's accounts before and after it).
import type { InvoiceRecord } from "../store/records";
import { object } from "./dayBook";
import { netPosition } from "../lib/positions";
import { storedText } from "../lib/values";
import {
  datedName,
  positionCells,
  positionColumns,
  type ExportColumn,
  type ExportTable,
  type ExportValue,
} from "../sheets/exportTable";

const FIGURES: ExportColumn[] = [
  { header: "Fine", kind: "decimal" },
  { header: "Amount", kind: "decimal" },
  { header: "Labour", kind: "decimal" },
  { header: "Fine paid", kind: "decimal" },
  { header: "Cash paid", kind: "decimal" },
];

/** An invoice's customer, date and figures, each as stored. */
function invoiceCells(record: InvoiceRecord): ExportValue[] {
  const entry = object(record.Invoice);
  const invoice = object(entry.invoice);
  const details = object(invoice.customerDetails);
  const total = object(invoice.total);
  return [
    storedText(details.name),
    storedText(details.p_no),
    storedText(entry.date),
    ...[total.fine, total.amount, total.labor, invoice.payFine, invoice.payCash].map((v) =>
      typeof v === "number" || typeof v === "string" ? v : null,
    ),
  ];
}

const CUSTOMER_AND_DATE: ExportColumn[] = [
  { header: "Customer Name", kind: "text" },
  { header: "Phone Number", kind: "text" },
  { header: "Date / Time", kind: "dateTime" },
];

/** The invoices (stored order, the first saved first) as the history lists them: the last saved first. */
export function dayBookTable(records: readonly InvoiceRecord[]): ExportTable {
  return {
    fileName: datedName("Day book"),
    sheetName: "Day book",
    columns: [{ header: "S. No.", kind: "count" }, ...CUSTOMER_AND_DATE, ...FIGURES],
    rows: [...records].reverse().map((record, i) => [i + 1, ...invoiceCells(record)]),
  };
}

/**
 * The invoice's number in the register: the key the history keeps it
 * under, until invoices carry bill numbers of their own.
 */
const invoiceNumber = (record: InvoiceRecord): ExportValue => record.id;

/** One row an invoice, the first saved first; receipts and payments without a sale join it as entries. */
export function salesRegisterTable(records: readonly InvoiceRecord[]): ExportTable {
  const oldestFirst = [...records].sort((a, b) => a.id - b.id);
  return {
    fileName: datedName("Sales register"),
    sheetName: "Sales register",
    columns: [
      { header: "Kind", kind: "text" },
      { header: "Number", kind: "count" },
      ...CUSTOMER_AND_DATE,
      ...FIGURES,
      ...positionColumns("Fine before"),
      ...positionColumns("Cash before"),
      ...positionColumns("Fine after"),
      ...positionColumns("Cash after"),
    ],
    rows: oldestFirst.map((record) => {
      const invoice = object(object(record.Invoice).invoice);
      return [
        "Invoice",
        invoiceNumber(record),
        ...invoiceCells(record),
        ...positionCells(netPosition(invoice.pFine)),
        ...positionCells(netPosition(invoice.pCash)),
        ...positionCells(netPosition(invoice.nFine)),
        ...positionCells(netPosition(invoice.nCash)),
      ];
    }),
  };
}
