// Values read from a spreadsheet's cells as a shopkeeper writes them:
// amounts with Indian grouping and a rupee sign, weights with a "g",
// balances marked Dr or Cr (Jama or Baki), phone numbers with spaces and
// leading zeros, digits in Devanagari. Each reading gives the value in the
// form the customer and stock forms would have stored it, or what was
// expected instead, in words the check shows beside the cell.
import { plainNumber } from "../lib/values";

/** A cell as the file reader hands it on. */
export interface SheetCell {
  /** What the spreadsheet shows in the cell; "" for an empty cell. */
  text: string;
  /** The number the cell holds, when it holds one (a workbook's numeric cell). */
  number?: number;
  /** A formula whose result the workbook did not keep. */
  formula?: string;
}

export type Reading<T> = { ok: true; value: T } | { ok: false; expected: string };

/** What each reading expects, as the check shows it. */
export const EXPECTED = {
  amount: "an amount, such as 1,23,456.50 or ₹ 500",
  weight: "a weight, such as 12.345 or 12.345 g",
  plainSide: "an amount without Dr or Cr: the column already says the side",
  balance: "an amount marked Dr or Cr (or Jama or Baki), such as 500 Dr",
  phone: "a phone number: digits, spaces or hyphens between them allowed",
  quantity: "a whole number of pieces above 0, such as 2 or 3",
  text: "some text",
  formula: "a value: the cell holds a formula whose result the workbook did not keep",
} as const;

const fail = <T>(expected: string): Reading<T> => ({ ok: false, expected });
const done = <T>(value: T): Reading<T> => ({ ok: true, value });

/** Devanagari digits (०–९) as 0–9; other characters unchanged. */
export function westernDigits(text: string): string {
  return text.replace(/[\u0966-\u096F]/g, (d) => String(d.charCodeAt(0) - 0x0966));
}

/** Whether the cell holds nothing a reading would look at. */
export function isBlank(cell: SheetCell | undefined): boolean {
  return !cell || (cell.number === undefined && !cell.formula && cell.text.trim() === "");
}

/** Which side of an account a marker names: Cr and Jama the shop's holding, Dr and Baki the dues. */
export type Side = "jama" | "baki";

const MARKERS: Record<string, Side> = {
  cr: "jama",
  jama: "jama",
  जमा: "jama",
  dr: "baki",
  baki: "baki",
  baaki: "baki",
  बाकी: "baki",
};
const MARKER = "(cr|dr|jama|baki|baaki|जमा|बाकी)\\.?";
const TRAILING_MARKER = new RegExp(`\\s*${MARKER}$`, "i");
const LEADING_MARKER = new RegExp(`^${MARKER}\\s+`, "i");
const CURRENCY = /^(₹|rs\.?|inr)\s*/i;
const RUPEE_END = /\s*(\/-|₹|rs\.?|inr)$/i;
const GRAMS = /\s*(g|gm|gms|gram|grams|ग्राम)\.?$/i;
// whole rupees grouped the Indian way (1,23,456) or the western way (123,456)
const WHOLE = /^(\d+|\d{1,2}(,\d{2})*,\d{3}|\d{1,3}(,\d{3})+)$/;

type Unit = "cash" | "fine";

/** An amount's numeral, marker and sign, as written; undefined when it is no amount. */
interface Written {
  /** Digits with a point, no grouping: "123456.50". */
  numeral: string;
  negative: boolean;
  marker?: Side;
}

function written(text: string, unit: Unit): Written | undefined {
  let rest = westernDigits(text).trim();
  let marker: Side | undefined;
  const found = TRAILING_MARKER.exec(rest) ?? LEADING_MARKER.exec(rest);
  if (found) {
    marker = MARKERS[found[1].toLowerCase()];
    rest = rest.replace(found[0], "").trim();
  }
  let negative = false;
  const bracketed = /^\((.*)\)$/.exec(rest);
  if (bracketed) [negative, rest] = [true, bracketed[1].trim()];
  const sign = /^([+-])\s*/.exec(rest);
  if (sign) [negative, rest] = [negative || sign[1] === "-", rest.slice(sign[0].length)];
  if (unit === "cash") rest = rest.replace(CURRENCY, "").replace(RUPEE_END, "");
  else rest = rest.replace(GRAMS, "");
  const parts = /^([\d,]*)(?:\.(\d*))?$/.exec(rest.trim());
  if (!parts) return undefined;
  const [, whole, fraction = ""] = parts;
  if (whole === "" && fraction === "") return undefined;
  if (whole !== "" && !WHOLE.test(whole)) return undefined;
  const numeral = (whole.replace(/,/g, "") || "0") + (fraction ? `.${fraction}` : "");
  return { numeral, negative, marker };
}

/** The amount a cell holds, as a numeral with its sign and marker; undefined when none. */
function amountWritten(cell: SheetCell, unit: Unit): Written | undefined {
  if (cell.number !== undefined) {
    // A numeric cell's own number counts; its shown text may add a marker
    // from a number format such as 0.00 "Dr".
    const shown = written(cell.text, unit);
    const numeral = plainNumber(Math.abs(cell.number));
    return { numeral, negative: cell.number < 0, marker: shown?.marker };
  }
  return written(cell.text, unit);
}

const expectedOf = (unit: Unit) => (unit === "cash" ? EXPECTED.amount : EXPECTED.weight);

/**
 * One side of an account from its own column ("Cash Jama"): the number 0
 * when the cell is empty, as a form field never typed into; else the
 * amount's digits as the form's number field would have given them.
 */
export function readSide(cell: SheetCell | undefined, unit: Unit): Reading<number | string> {
  if (!cell || isBlank(cell)) return done(0);
  if (cell.formula) return fail(EXPECTED.formula);
  const amount = amountWritten(cell, unit);
  if (!amount) return fail(expectedOf(unit));
  if (amount.marker) return fail(EXPECTED.plainSide);
  return done((amount.negative ? "-" : "") + amount.numeral);
}

/** Both sides of an account as the form stores them. */
export interface Sides {
  jama: number | string;
  baki: number | string;
}

/**
 * An account from one column holding a balance marked with its side: "500 Dr"
 * is 500 Baki, "2.5 Cr" is 2.5 Jama. The other side stays the number 0. An
 * empty cell or a zero is a settled account. A bare or negative amount is
 * refused: which side it means is not written.
 */
export function readBalance(cell: SheetCell | undefined, unit: Unit): Reading<Sides> {
  const settled = { jama: 0, baki: 0 };
  if (!cell || isBlank(cell)) return done(settled);
  if (cell.formula) return fail(EXPECTED.formula);
  const amount = amountWritten(cell, unit);
  if (!amount) return fail(expectedOf(unit));
  if (Number(amount.numeral) === 0) return done(settled);
  if (!amount.marker || (amount.negative && cell.number === undefined))
    return fail(EXPECTED.balance);
  return done({ ...settled, [amount.marker]: amount.numeral });
}

/**
 * A phone number as the text the form keeps: digits only. Spaces, hyphens
 * and brackets between them are taken out, and so is a leading "+" or
 * a leading apostrophe (a spreadsheet's mark for text). A number the
 * workbook holds keeps the leading zeros its format shows.
 */
export function readPhone(cell: SheetCell | undefined): Reading<string> {
  if (!cell || isBlank(cell)) return fail(EXPECTED.phone);
  if (cell.formula) return fail(EXPECTED.formula);
  const shown = westernDigits(cell.text)
    .trim()
    .replace(/^['+]+/, "")
    .replace(/[\s\-()]/g, "");
  if (/^\d+$/.test(shown)) return done(shown);
  // a long number shown in exponent form ("9.19877E+11"): its own digits
  if (cell.number !== undefined && Number.isSafeInteger(cell.number) && cell.number >= 0)
    return done(plainNumber(cell.number));
  return fail(EXPECTED.phone);
}

/** A name or other text: what the cell shows, without the spaces around it. */
export function readText(cell: SheetCell | undefined): Reading<string> {
  if (cell?.formula) return fail(EXPECTED.formula);
  const text = cell?.text.trim() ?? "";
  return text === "" ? fail(EXPECTED.text) : done(text);
}

const PIECES = /\s*(pcs|pc|pieces|piece|nos|no|नग)\.?$/i;

/** A stock quantity as the stock form takes it: a whole number of pieces above 0. */
export function readQuantity(cell: SheetCell | undefined): Reading<number> {
  if (!cell || isBlank(cell)) return fail(EXPECTED.quantity);
  if (cell.formula) return fail(EXPECTED.formula);
  let value = cell.number;
  if (value === undefined) {
    const text = westernDigits(cell.text).trim().replace(PIECES, "");
    const amount = written(text, "fine");
    value = amount && !amount.marker ? Number(amount.numeral) * (amount.negative ? -1 : 1) : NaN;
  }
  return Number.isInteger(value) && value > 0 ? done(value) : fail(EXPECTED.quantity);
}
