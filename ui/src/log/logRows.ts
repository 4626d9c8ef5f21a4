// The edit log as the Log screen lists and exports it: which entries a
// filter keeps, and each entry as a row of text.
import dayjs from "dayjs";
import { inRange, type DayRange } from "../lib/dateRange";
import type { LogEntry, LogKind } from "../store/records";
import { DATE_TIME_FORMAT } from "../lib/values";

export const LOG_KINDS: Record<LogKind, string> = {
  customer: "Customer",
  stock: "Stock item",
  invoice: "Invoice",
  entry: "Entry",
  restore: "Restore",
  import: "Import",
};

export interface LogFilter {
  range: DayRange;
  /** A customer's key; undefined for every customer. */
  customer: number | undefined;
  kind: LogKind | undefined;
}

export const EVERY_ENTRY: LogFilter = {
  range: { from: "", to: "" },
  customer: undefined,
  kind: undefined,
};

/** Whether the filter keeps the entry: on a day of the range (local time), of the customer and the kind. */
export function logMatches(entry: LogEntry, { range, customer, kind }: LogFilter): boolean {
  return (
    (kind === undefined || entry.kind === kind) &&
    (customer === undefined || entry.customer === customer) &&
    inRange(dayjs(entry.at).format("YYYY-MM-DD"), range)
  );
}

/** The record a write concerned, as much as names it: a bill or entry number, a name. */
function recordName(entry: LogEntry): string {
  const record = (entry.after ?? entry.before) as Record<string, unknown> | undefined;
  if (typeof record !== "object" || record === null) return "";
  const invoice = (record.Invoice as { invoice?: { number?: string } } | undefined)?.invoice;
  const nested = (record.invoice as { Invoice?: { invoice?: { number?: string } } } | undefined)
    ?.Invoice?.invoice;
  const details = record.customerDetails as { name?: unknown } | undefined;
  return String(
    invoice?.number ??
      nested?.number ??
      record.number ??
      details?.name ??
      record.itemName ??
      record.file ??
      "",
  );
}

export const LOG_COLUMNS = [
  "No.",
  "Time",
  "Kind",
  "Action",
  "Store",
  "Key",
  "Record",
  "Reason",
  "Before",
  "After",
  "Digest",
] as const;

/** One entry as the screen's row and the CSV's line give it, in the order of LOG_COLUMNS. */
export function logRow(entry: LogEntry): string[] {
  const json = (value: unknown) => (value === undefined ? "" : JSON.stringify(value));
  return [
    String(entry.id),
    dayjs(entry.at).format(DATE_TIME_FORMAT),
    LOG_KINDS[entry.kind] ?? String(entry.kind),
    entry.action,
    entry.store,
    entry.key === undefined ? "" : String(entry.key),
    recordName(entry),
    entry.reason ?? "",
    json(entry.before),
    json(entry.after),
    entry.hash,
  ];
}

/**
 * A CSV field: quoted when it holds a comma, quote or line break; a text a
 * spreadsheet would run as a formula (starting =, +, -, @, tab or return)
 * is kept as text with a leading apostrophe.
 */
export function csvField(text: string): string {
  const safe = /^[=+\-@\t\r]/.test(text) ? `'${text}` : text;
  return /[",\r\n]/.test(safe) ? `"${safe.replaceAll('"', '""')}"` : safe;
}

/** Lines of CSV, each ended by CRLF as the format asks. */
export function csvLines(rows: readonly (readonly string[])[]): string {
  return rows.map((row) => row.map(csvField).join(",") + "\r\n").join("");
}
