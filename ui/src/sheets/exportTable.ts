// A table the shop hands its accountant, written as a workbook (numbers as
// numbers in three decimals, dates as dates, each column as wide as its
// widest text, the header row frozen) or as CSV (UTF-8 with a byte-order
// mark, so Excel shows Devanagari). A value that is not what its column
// holds (a text where an amount belongs, restored from an old backup) is
// written as the text it is, so nothing is lost.
import writeXlsxFile, { type Cell, type Row } from "write-excel-file/universal";
import Papa from "papaparse";
import { positionParts } from "../lib/positions";
import { plainNumber, readDecimal, toFixed3 } from "../lib/values";

/** What a column holds: texts, whole counts, weights and rupees (three decimals), or date-times. */
export type ExportKind = "text" | "count" | "decimal" | "dateTime";

export interface ExportColumn {
  header: string;
  kind: ExportKind;
}

/** A cell's value: a stored value as it stands (a date-time as its "DD/MM/YYYY, h:mm:ss a" text). */
export type ExportValue = string | number | null | undefined;

export interface ExportTable {
  /** The file's name without its extension. */
  fileName: string;
  sheetName: string;
  columns: ExportColumn[];
  rows: ExportValue[][];
}

const DATE_TIME = /^\s*(\d{2})\/(\d{2})\/(\d{4}), (\d{1,2}):(\d{2}):(\d{2}) (am|pm)\s*$/i;

/**
 * A "DD/MM/YYYY, h:mm:ss a" text as the date a workbook holds: the same
 * day and clock time. Workbooks keep no time zone, and the writer counts
 * from UTC, so the wall-clock time is given as UTC.
 */
export function workbookDate(text: string): Date | undefined {
  const parts = DATE_TIME.exec(text);
  if (!parts) return undefined;
  const [day, month, year, hour, minute, second] = parts.slice(1, 7).map(Number);
  const hours = (hour % 12) + (parts[7].toLowerCase() === "pm" ? 12 : 0);
  const at = new Date(Date.UTC(year, month - 1, day, hours, minute, second));
  return at.getUTCDate() === day && at.getUTCMonth() === month - 1 && hour <= 12 ? at : undefined;
}

/** A value as the CSV writes it: numbers of a decimal column in three decimals, all else as shown. */
function csvText(value: ExportValue, kind: ExportKind): string {
  if (value === null || value === undefined) return "";
  const number = readDecimal(value);
  if (kind === "decimal" && Number.isFinite(number)) return toFixed3(number);
  if (kind === "count" && Number.isFinite(number)) return plainNumber(number);
  return String(value);
}

export function tableCsv(table: ExportTable): string {
  const lines = [
    table.columns.map((c) => c.header),
    ...table.rows.map((row) => table.columns.map((c, i) => csvText(row[i], c.kind))),
  ];
  return "\uFEFF" + Papa.unparse(lines, { newline: "\r\n" });
}

function workbookCell(value: ExportValue, kind: ExportKind): Cell {
  if (value === null || value === undefined || value === "") return null;
  if (kind === "decimal" || kind === "count") {
    const number = readDecimal(value);
    // a count kept with a fraction (from an old backup) shows its fraction
    const countFormat = Number.isInteger(number) ? "0" : "0.###";
    if (Number.isFinite(number))
      return { type: Number, value: number, format: kind === "decimal" ? "0.000" : countFormat };
  }
  if (kind === "dateTime" && typeof value === "string") {
    const date = workbookDate(value);
    if (date) return { type: Date, value: date, format: "dd/mm/yyyy h:mm:ss AM/PM" };
  }
  // text stays text, phone numbers with their leading zeros included
  return { type: String, value: String(value), format: "@" };
}

/** How wide a column is drawn: its widest text, within bounds, in characters. */
function widthOf(column: ExportColumn, index: number, rows: readonly ExportValue[][]): number {
  const shown = (value: ExportValue) =>
    column.kind === "dateTime" ? 22 : csvText(value, column.kind).length;
  let widest = column.header.length;
  for (const row of rows) widest = Math.max(widest, shown(row[index]));
  return Math.min(60, Math.max(6, widest + 2));
}

/** The table as an .xlsx workbook of one sheet. */
export function tableWorkbook(table: ExportTable): Promise<Blob> {
  const header: Row = table.columns.map((c) => ({ value: c.header, fontWeight: "bold" }));
  const rows: Row[] = table.rows.map((row) =>
    table.columns.map((c, i) => workbookCell(row[i], c.kind)),
  );
  return writeXlsxFile([header, ...rows], {
    sheet: table.sheetName.slice(0, 31),
    columns: table.columns.map((c, i) => ({ width: widthOf(c, i, table.rows) })),
    stickyRowsCount: 1,
  }).toBlob();
}

/** "Customers 2026-12-16": a name and the local day it was made. */
export function datedName(name: string, at = new Date()): string {
  const two = (n: number) => String(n).padStart(2, "0");
  return `${name} ${at.getFullYear()}-${two(at.getMonth() + 1)}-${two(at.getDate())}`;
}

/** The two columns of an account's position: its amount, and its side. */
export function positionColumns(name: string): ExportColumn[] {
  return [
    { header: name, kind: "decimal" },
    { header: `${name} side`, kind: "text" },
  ];
}

/** A position as the screens show it ("1.900 Jama"), in two cells: the amount, and "Jama", "Baki" or "" when settled. */
export function positionCells(position: number): ExportValue[] {
  const { amount, side } = positionParts(position);
  return [amount, side === "settled" ? "" : side];
}
