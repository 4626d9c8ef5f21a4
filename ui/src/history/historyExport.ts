// The history as the accountant gets it: the day book (the invoices shown,
// the last saved first, with their figures) and the sales register (the
// invoices and the receipts and payments without a sale of a range of days,
// the earliest first, each with its number and the customer's accounts
// before and after it, a cancelled one marked).
import type { Cancelling, EntryRecord, InvoiceRecord } from "../store/records";
import { ENTRY_KINDS } from "../accounts/entryKinds";
import { momentKey } from "../lib/dateRange";
import { mapInSteps, type Steps } from "../lib/nextTask";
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

/**
 * The invoices (stored order, the first saved first) as the history lists
 * them: the last saved first. Made in steps, as every table of the history's.
 */
export async function dayBookTable(
  records: readonly InvoiceRecord[],
  steps?: Steps,
): Promise<ExportTable> {
  return {
    fileName: datedName("Day book"),
    sheetName: "Day book",
    columns: [{ header: "S. No.", kind: "count" }, ...CUSTOMER_AND_DATE, ...FIGURES],
    rows: await mapInSteps(
      [...records].reverse(),
      (record, i) => [i + 1, ...invoiceCells(record)],
      steps,
    ),
  };
}

/** "Cancelled on 08/12/2023: wrong customer", or nothing for a record standing. */
function cancelledCell(cancelled: unknown): ExportValue {
  const { date, reason } = object(cancelled) as Partial<Cancelling>;
  if (cancelled === undefined || cancelled === null) return null;
  return `Cancelled on ${storedText(date).split(",")[0]}: ${storedText(reason)}`;
}

/** A row of the register and the moment it orders by, the record's kind and key breaking ties. */
interface RegisterRow {
  moment: number;
  kind: 0 | 1;
  key: number;
  cells: ExportValue[];
}

function invoiceRow(record: InvoiceRecord): RegisterRow {
  const entry = object(record.Invoice);
  const invoice = object(entry.invoice);
  return {
    moment: momentKey(entry.date) ?? Number.MAX_SAFE_INTEGER,
    kind: 0,
    key: record.id,
    cells: [
      "Invoice",
      // an invoice saved before bill numbers has none
      typeof invoice.number === "string" ? invoice.number : null,
      ...invoiceCells(record),
      ...positionCells(netPosition(invoice.pFine)),
      ...positionCells(netPosition(invoice.pCash)),
      ...positionCells(netPosition(invoice.nFine)),
      ...positionCells(netPosition(invoice.nCash)),
      cancelledCell(invoice.cancelled),
    ],
  };
}

/** An entry's row: what it moved is what was paid, in the customer's favour; it has no sale. */
function entryRow(entry: EntryRecord): RegisterRow {
  const details = object(entry.customerDetails);
  const change = object(entry.change);
  const paid = (value: unknown) =>
    typeof value === "number" || typeof value === "string" ? value : null;
  return {
    moment: momentKey(entry.date) ?? Number.MAX_SAFE_INTEGER,
    kind: 1,
    key: entry.id,
    cells: [
      ENTRY_KINDS[entry.kind] ?? storedText(entry.kind),
      storedText(entry.number),
      storedText(details.name),
      storedText(details.p_no),
      storedText(entry.date),
      null,
      null,
      null,
      paid(change.fine),
      paid(change.cash),
      ...positionCells(netPosition(entry.before?.fine)),
      ...positionCells(netPosition(entry.before?.cash)),
      ...positionCells(netPosition(entry.after?.fine)),
      ...positionCells(netPosition(entry.after?.cash)),
      cancelledCell(entry.cancelled),
    ],
  };
}

/**
 * One row an invoice or an entry, the earliest first: its kind, its number,
 * the customer, the figures, the accounts before and after, and whether it
 * was cancelled. A cancelled one keeps the figures it had; what it moved
 * was put back.
 */
export async function salesRegisterTable(
  records: readonly InvoiceRecord[],
  entries: readonly EntryRecord[] = [],
  steps?: Steps,
): Promise<ExportTable> {
  const rows = [
    ...(await mapInSteps(records, invoiceRow, steps)),
    ...(await mapInSteps(entries, entryRow, steps)),
  ];
  rows.sort((a, b) => a.moment - b.moment || a.kind - b.kind || a.key - b.key);
  return {
    fileName: datedName("Sales register"),
    sheetName: "Sales register",
    columns: [
      { header: "Kind", kind: "text" },
      { header: "Number", kind: "text" },
      ...CUSTOMER_AND_DATE,
      ...FIGURES,
      ...positionColumns("Fine before"),
      ...positionColumns("Cash before"),
      ...positionColumns("Fine after"),
      ...positionColumns("Cash after"),
      { header: "Cancelled", kind: "text" },
    ],
    rows: rows.map((row) => row.cells),
  };
}
