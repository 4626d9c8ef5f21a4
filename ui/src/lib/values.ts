// The value forms of the ledger, in one place. Every amount is computed in
// binary floating point on unrounded values and rounded only where a rule
// says so, through toFixed3 below.
import dayjs from "dayjs";

/** A number rounded to three decimals and written with exactly three, e.g. "12.500". */
export type Fixed3Text = string;
/** A form field's text exactly as it stood when read. */
export type TypedText = string;
/** Local date and time written "DD/MM/YYYY, h:mm:ss a". */
export type DateTimeText = string;

const DECIMAL = /^\s*[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?\s*$/i;

/**
 * Reads a stored amount as a number: a number stays as it is, a decimal
 * numeral is read as one, and the empty text is 0. Anything else (a missing
 * value, a text that is no decimal numeral) gives NaN.
 */
export function readDecimal(value: unknown): number {
  if (typeof value === "number") return value;
  if (typeof value !== "string") return NaN;
  if (value.trim() === "") return 0;
  return DECIMAL.test(value) ? Number(value) : NaN;
}

/**
 * Rounds the exact binary value to the nearest thousandth, an exact half away
 * from zero, and writes it with exactly three decimals and no grouping. A value
 * that rounds to zero is written "0.000", whichever side it came from. Huge
 * values keep plain decimal digits, never exponent notation.
 */
export function toFixed3(value: number): Fixed3Text {
  if (!Number.isFinite(value)) return String(value);
  const magnitude = Math.abs(value);
  // Number#toFixed rounds the exact binary value and breaks ties upwards on the
  // magnitude; below 1e21 it never uses exponent notation.
  const digits = magnitude < 1e21 ? magnitude.toFixed(3) : `${BigInt(magnitude)}.000`;
  return value < 0 && /[1-9]/.test(digits) ? `-${digits}` : digits;
}

/**
 * A number in its shortest decimal form, never in exponent notation:
 * 1e21 is written with its 22 digits and 1e-7 as 0.0000001.
 */
export function plainNumber(value: number): string {
  const text = String(value);
  const exponent = /^(-?)(\d)(?:\.(\d+))?e([+-]\d+)$/.exec(text);
  if (!exponent) return text;
  const [, sign, lead, rest = "", power] = exponent;
  const digits = lead + rest;
  // how many of the digits stand before the decimal point
  const point = 1 + Number(power);
  if (point <= 0) return `${sign}0.${"0".repeat(-point)}${digits}`;
  if (point >= digits.length) return sign + digits + "0".repeat(point - digits.length);
  return `${sign}${digits.slice(0, point)}.${digits.slice(point)}`;
}

const PLAIN_DECIMAL = /^[+-]?(\d+\.?\d*|\.\d+)$/;

/**
 * A stored amount with exactly `places` decimals, rounded from the digits
 * the screens show for it (a text as it stands, a number in its shortest
 * form), an exact half away from zero: "123456.505" gives "123456.51" for
 * two places. Rounding the shown digits rather than the binary value keeps
 * a printed figure in step with the one on screen; digits, not a number, so
 * any size stays exact. undefined when the value is no decimal.
 */
export function roundedText(value: unknown, places: number): string | undefined {
  const number = readDecimal(value);
  if (!Number.isFinite(number)) return undefined;
  const text = typeof value === "string" ? value.trim() : "";
  const shown = PLAIN_DECIMAL.test(text) ? text : plainNumber(number);
  const [, sign, whole, fraction] = /^([+-]?)(\d*)\.?(\d*)$/.exec(shown)!;
  const kept = BigInt((whole || "0") + fraction.padEnd(places, "0").slice(0, places));
  const up = (fraction[places] ?? "0") >= "5" ? 1n : 0n;
  const digits = (kept + up).toString().padStart(places + 1, "0");
  const rounded = places > 0 ? `${digits.slice(0, -places)}.${digits.slice(-places)}` : digits;
  return sign === "-" && /[1-9]/.test(digits) ? `-${rounded}` : rounded;
}

/** A fixed3 text turned back into a number: "12.500" gives 12.5. Never -0. */
export function readBack(text: Fixed3Text): number {
  return Number(text) + 0;
}

/** The fixed3 text of a value, read back as a number. */
export function round3(value: number): number {
  return readBack(toFixed3(value));
}

export const DATE_TIME_FORMAT = "DD/MM/YYYY, h:mm:ss a";
export const DATE_FORMAT = "DD/MM/YYYY";

/** The local date and time as "DD/MM/YYYY, h:mm:ss a", e.g. "07/12/2023, 3:04:05 pm". */
export function dateTimeText(at: Date | number = new Date()): DateTimeText {
  return dayjs(at).format(DATE_TIME_FORMAT);
}

/**
 * A local date-and-time field's value ("2023-12-07T15:05") written as
 * "DD/MM/YYYY, h:mm:ss a"; nothing when the field is empty or unreadable.
 */
export function pickedDateTimeText(value: string): DateTimeText | undefined {
  if (value.trim() === "") return undefined;
  const at = dayjs(value);
  return at.isValid() ? at.format(DATE_TIME_FORMAT) : undefined;
}

/** A date field's day ("2023-12-07") as the ledger writes days ("07/12/2023"); "" for none. */
export function dayFieldText(day: string): string {
  const [, year, month, date] = /^(\d{4})-(\d{2})-(\d{2})$/.exec(day) ?? [];
  const text = `${date}/${month}/${year}`;
  return year && readDayText(text) === day ? text : "";
}

const TYPED_DAY = /^\s*(\d{1,2})\/(\d{1,2})\/(\d{4})\s*$/;

/**
 * A day typed as "DD/MM/YYYY" (one-digit day and month taken too) as a date
 * field gives it ("2023-12-07"); undefined when it names no day of the
 * calendar, such as 31/02/2023.
 */
export function readDayText(text: string): string | undefined {
  const parts = TYPED_DAY.exec(text);
  if (!parts) return undefined;
  const [day, month, year] = parts.slice(1).map(Number);
  const at = new Date(year, month - 1, day);
  if (at.getFullYear() !== year || at.getMonth() !== month - 1 || at.getDate() !== day)
    return undefined;
  const two = (n: number) => String(n).padStart(2, "0");
  return `${year}-${two(month)}-${two(day)}`;
}

/**
 * A stored value as the screens show it: a text unchanged, a number in its
 * shortest form. Values no screen writes (restored from a backup file) are
 * shown as their JSON, so an odd record can never stop a list from drawing.
 */
export function storedText(value: unknown): string {
  if (typeof value === "string") return value;
  if (typeof value === "number") return plainNumber(value);
  if (value === undefined) return "";
  return JSON.stringify(value) ?? "";
}

// Rupees as the shop's prints and its account screens write them: with
// paise and the Indian grouping of lakh and crore (1,23,456.50).

/** Digits grouped the Indian way: the last three together, then pairs (12345678 → 1,23,45,678). */
export function indianGrouping(digits: string): string {
  if (digits.length <= 3) return digits;
  const head = digits.slice(0, -3);
  const pairs = head.match(/^\d(?=(\d\d)*$)|\d\d/g) ?? [];
  return `${pairs.join(",")},${digits.slice(-3)}`;
}

/**
 * A cash amount as the shop's prints show it: rounded to paise and grouped
 * the Indian way. A value that is no number shows as stored, an absent one
 * as nothing.
 */
export function rupeesText(value: unknown): string {
  const rounded = roundedText(value, 2);
  if (rounded === undefined) return storedText(value);
  const [, sign, whole, paise] = /^(-?)(\d+)\.(\d\d)$/.exec(rounded)!;
  return `${sign}${indianGrouping(whole)}.${paise}`;
}
