// Reading a chosen file into sheets of cells, on the sheet worker: a CSV
// (or tab- or semicolon-separated) text through papaparse, a workbook
// (.xlsx, and the older .xls and .ods) through SheetJS. Whatever cannot be
// read is refused with a sentence that says why and what to do; nothing
// here writes anything.
import * as XLSX from "@e965/xlsx";
import Papa from "papaparse";
import type { SheetCell } from "./cellValues";

/** The largest file an import reads: ten times a shop of 10,000 customers. */
export const MOST_BYTES = 20 * 1024 * 1024;
/** The most rows a sheet may hold. */
export const MOST_ROWS = 100_000;

/** A cell range merged into one, rows and columns from 0. */
export interface Merge {
  s: { r: number; c: number };
  e: { r: number; c: number };
}

export interface Sheet {
  name: string;
  rows: SheetCell[][];
  merges: Merge[];
}

export type FileRead = { ok: true; sheets: Sheet[]; note?: string } | { ok: false; reason: string };

/** How many of a sheet's first rows the page is given, to choose the header row from. */
export const HEAD_ROWS = 50;

/** What the page is given of a sheet: its first rows; the rest stay on the worker. */
export interface SheetHead {
  name: string;
  /** The sheet's first HEAD_ROWS rows. */
  head: SheetCell[][];
  rowCount: number;
  merges: Merge[];
}

export type FileHeads =
  { ok: true; sheets: SheetHead[]; note?: string } | { ok: false; reason: string };

/** The file's sheets as the page is given them. */
export function headsOf(read: FileRead): FileHeads {
  if (!read.ok) return read;
  return {
    ok: true,
    note: read.note,
    sheets: read.sheets.map(({ name, rows, merges }) => ({
      name,
      head: rows.slice(0, HEAD_ROWS),
      rowCount: rows.length,
      merges: merges.filter((m) => m.s.r < HEAD_ROWS),
    })),
  };
}

const refuse = (reason: string): FileRead => ({ ok: false, reason });

const megabytes = (bytes: number) => `${(bytes / 1024 / 1024).toFixed(1)} MB`;

/** Whether a file of `size` bytes is too large to read; the reason, if so. */
export function sizeProblem(name: string, size: number): string | undefined {
  if (size === 0) return `${name} is empty: there is nothing in it to import.`;
  if (size > MOST_BYTES)
    return (
      `${name} is ${megabytes(size)}; an import reads files up to ${megabytes(MOST_BYTES)}. ` +
      "Save the rows to import in a smaller file, or split them over several."
    );
  return undefined;
}

const startsWith = (bytes: Uint8Array, magic: number[]) => magic.every((b, i) => bytes[i] === b);
const ZIP = [0x50, 0x4b, 0x03, 0x04];
const OLE = [0xd0, 0xcf, 0x11, 0xe0];

/** Files chosen by mistake, known by their first bytes: PDF, PNG, JPEG, GIF. */
const NOT_SHEETS = [
  [0x25, 0x50, 0x44, 0x46],
  [0x89, 0x50, 0x4e, 0x47],
  [0xff, 0xd8, 0xff],
  [0x47, 0x49, 0x46, 0x38],
];

const notASheet = (name: string) =>
  `${name} is not a spreadsheet: choose a .csv or .xlsx file, such as Excel saves ` +
  'with "Save As", "CSV UTF-8" or "Excel Workbook".';

/**
 * A workbook written as a web page or as Excel 2003 XML, as older billing
 * programs save their ".xls": text that opens with a tag.
 */
function isMarkup(name: string, bytes: Uint8Array): boolean {
  const head = new TextDecoder().decode(bytes.subarray(0, 512)).replace(/^\uFEFF?\s*/, "");
  return /\.(xls|xlsx|xml|html?)$/i.test(name) && head.startsWith("<");
}

/** Reads the file's bytes into its sheets, or says why it cannot. */
export function readSheetFile(name: string, bytes: Uint8Array): FileRead {
  const tooLarge = sizeProblem(name, bytes.length);
  if (tooLarge) return refuse(tooLarge);
  if (NOT_SHEETS.some((magic) => startsWith(bytes, magic))) return refuse(notASheet(name));
  if (startsWith(bytes, ZIP) || startsWith(bytes, OLE) || isMarkup(name, bytes))
    return readWorkbook(name, bytes);
  return readText(name, bytes);
}

/** An encrypted workbook is a compound file holding a stream of this name. */
const ENCRYPTED = new Uint8Array(
  Array.from("EncryptedPackage", (c) => [c.charCodeAt(0), 0]).flat(),
);

const holds = (bytes: Uint8Array, part: Uint8Array) => {
  for (let at = bytes.indexOf(part[0]); at >= 0; at = bytes.indexOf(part[0], at + 1))
    if (part.every((b, i) => bytes[at + i] === b)) return true;
  return false;
};

const PROTECTED = (name: string) =>
  `${name} is protected by a password. Open it in Excel, remove the password ` +
  "(File, Info, Protect Workbook, Encrypt with Password), save it and choose it again.";

function readWorkbook(name: string, bytes: Uint8Array): FileRead {
  if (startsWith(bytes, OLE) && holds(bytes, ENCRYPTED)) return refuse(PROTECTED(name));
  let book: XLSX.WorkBook;
  try {
    book = XLSX.read(bytes, {
      type: "array",
      dense: true,
      cellFormula: true,
      cellDates: true,
      sheetRows: MOST_ROWS + 1,
    });
  } catch (error) {
    const message = error instanceof Error ? error.message : String(error);
    if (/password/i.test(message)) return refuse(PROTECTED(name));
    // the reader's own words ("Unsupported ZIP file") mean nothing to a shopkeeper
    return refuse(
      `${name} is not a workbook that can be read: it may be damaged, or another kind of ` +
        'file. Open it in Excel, save it as "Excel Workbook (.xlsx)" or "CSV UTF-8" and ' +
        "choose it again.",
    );
  }
  const sheets = book.SheetNames.map((sheetName) => sheetOf(sheetName, book.Sheets[sheetName]));
  if (sheets.length === 0) return refuse(`${name} holds no sheet.`);
  const long = sheets.find((sheet) => sheet.rows.length > MOST_ROWS);
  if (long) return refuse(tooManyRows(name, long.name));
  return { ok: true, sheets };
}

const tooManyRows = (name: string, sheet?: string) =>
  `${sheet ? `The sheet ${sheet} of ${name}` : name} has more than ` +
  `${MOST_ROWS.toLocaleString("en-IN")} rows; import them in parts of fewer rows.`;

function sheetOf(name: string, sheet: XLSX.WorkSheet): Sheet {
  const data = (sheet["!data"] ?? []) as (XLSX.CellObject | undefined)[][];
  const rows = Array.from(data, (row) => Array.from(row ?? [], cellOf));
  return { name, rows, merges: (sheet["!merges"] ?? []) as Merge[] };
}

function cellOf(cell: XLSX.CellObject | undefined): SheetCell {
  if (!cell || cell.t === "z") return { text: "" };
  if (cell.f !== undefined && (cell.v === undefined || cell.v === ""))
    return { text: "", formula: `=${cell.f}` };
  const text = cell.w ?? (cell.v instanceof Date ? cell.v.toISOString() : String(cell.v ?? ""));
  if (cell.t === "e") return { text: cell.w ?? "#ERROR" };
  return cell.t === "n" && typeof cell.v === "number" ? { text, number: cell.v } : { text };
}

function readText(name: string, bytes: Uint8Array): FileRead {
  const head = bytes.subarray(0, 4096);
  const utf16 = startsWith(bytes, [0xff, 0xfe]) || startsWith(bytes, [0xfe, 0xff]);
  if (!utf16 && head.includes(0)) return refuse(notASheet(name));
  let text: string;
  let note: string | undefined;
  try {
    // the decoders take a byte-order mark off the text
    text = new TextDecoder(utf16 ? (bytes[0] === 0xff ? "utf-16le" : "utf-16be") : "utf-8", {
      fatal: true,
    }).decode(bytes);
  } catch {
    // Not UTF-8: Excel's plain "CSV" on Windows writes Windows-1252, whose
    // every byte is a character, so it is read as that, and the shopkeeper
    // is told. Devanagari cannot be written in it at all.
    text = new TextDecoder("windows-1252").decode(bytes);
    note =
      `${name} is not saved as UTF-8, so it was read as Windows-1252 (Excel's plain "CSV"). ` +
      'Check the names below; letters outside English need the file saved as "CSV UTF-8".';
  }
  // Empty lines are kept, so each row keeps the number a spreadsheet shows for it.
  const parsed = Papa.parse<string[]>(text, {
    delimiter: separatorOf(text),
    skipEmptyLines: false,
    preview: MOST_ROWS + 2,
  });
  const rows = parsed.data.map((row) => row.map((cell) => ({ text: cell })));
  while (rows.length > 0 && rows[rows.length - 1].every((c) => c.text.trim() === "")) rows.pop();
  if (rows.length === 0) return refuse(`${name} is empty: there is nothing in it to import.`);
  if (rows.length > MOST_ROWS) return refuse(tooManyRows(name));
  return { ok: true, sheets: [{ name: sheetNameOf(name), rows, merges: [] }], note };
}

/**
 * The separator of a text file's cells: whichever of comma, tab and
 * semicolon its first line holds most of outside quotes; a comma when none.
 */
export function separatorOf(text: string): string {
  const line = (/^[^\r\n]*/.exec(text.replace(/^\s+/, ""))?.[0] ?? "").replace(/"[^"]*"/g, "");
  const count = (mark: string) => line.split(mark).length - 1;
  return [",", "\t", ";"].reduce((best, mark) => (count(mark) > count(best) ? mark : best));
}

/** A text file's one sheet is named after the file. */
const sheetNameOf = (fileName: string) => fileName.replace(/\.[^.]*$/, "") || fileName;
