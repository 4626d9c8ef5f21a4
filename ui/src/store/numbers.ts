// Bill and entry numbers: a series per financial year (1 April to 31 March),
// written as the shop's prefix, the year and the place in the series, such
// as VA/25-26/0001. A number is given once and never again: the series only
// goes forward, even when the clock is set back into a year already closed.

/** The longest a number may be, in characters. */
export const LONGEST_NUMBER = 16;
/** The digits a place is written with at least; more once the series passes 9999. */
const PLACE_DIGITS = 4;
/** The largest place a series reaches: five digits. */
export const LAST_PLACE = 99_999;
/** The longest prefix: with a five-digit place, the number still fits. */
export const LONGEST_PREFIX = LONGEST_NUMBER - "/25-26/".length - String(LAST_PLACE).length;

/** The prefixes a shop starts with, until it sets its own. */
export const DEFAULT_PREFIXES = { invoice: "INV", entry: "RC" } as const;

const PREFIX_MARKS = /^[A-Za-z0-9/-]+$/;

/** Where a series stands: the year of its last number and that number's place. */
export interface SeriesState {
  /** The financial year, "25-26". */
  year: string;
  /** The place of the last number given in that year. */
  last: number;
}

/** The financial year a moment falls in, such as "25-26" for 1 April 2025 to 31 March 2026. */
export function financialYear(at: Date): string {
  const start = at.getMonth() >= 3 ? at.getFullYear() : at.getFullYear() - 1;
  const two = (year: number) => String(year % 100).padStart(2, "0");
  return `${two(start)}-${two(start + 1)}`;
}

/** Orders two financial years ("99-00" comes before "00-01"), by the century they start in. */
function yearStart(year: string, near: number): number {
  const first = Number(year.slice(0, 2));
  const century = Math.floor(near / 100) * 100;
  const candidates = [century - 100 + first, century + first, century + 100 + first];
  return candidates.reduce((best, c) => (Math.abs(c - near) < Math.abs(best - near) ? c : best));
}

/**
 * Why a prefix cannot be used, or undefined when it can: it must be 1 to
 * LONGEST_PREFIX letters, digits, "-" or "/".
 */
export function prefixProblem(prefix: string): string | undefined {
  if (prefix === "") return "A number prefix cannot be empty.";
  if (!PREFIX_MARKS.test(prefix))
    return `The number prefix "${prefix}" may hold only letters, digits, "-" and "/".`;
  if (prefix.length > LONGEST_PREFIX)
    return `The number prefix "${prefix}" is longer than ${LONGEST_PREFIX} characters, so its numbers would not fit in ${LONGEST_NUMBER}.`;
  return undefined;
}

/** The number at a place of a year's series: "VA/25-26/0001". */
export function formatNumber(prefix: string, year: string, place: number): string {
  return `${prefix}/${year}/${String(place).padStart(PLACE_DIGITS, "0")}`;
}

/** What giving the next number does: the number, and where the series then stands. */
export interface NextNumber {
  number: string;
  state: SeriesState;
}

/**
 * The next number of the series at `now`. The first number on or after 1
 * April starts the new year at 1; a clock set back into an earlier year
 * goes on in the series' own year, so no number comes twice. Throws when
 * the prefix is unusable or the year's series is full.
 */
export function nextNumber(prefix: string, state: SeriesState | undefined, now: Date): NextNumber {
  const problem = prefixProblem(prefix);
  if (problem) throw new Error(problem);
  let year = financialYear(now);
  let place = 1;
  if (state) {
    const nowYear = now.getFullYear();
    if (yearStart(state.year, nowYear) >= yearStart(year, nowYear)) {
      year = state.year;
      place = state.last + 1;
    }
  }
  if (place > LAST_PLACE)
    throw new Error(`The ${year} series has given all ${LAST_PLACE} of its numbers.`);
  return { number: formatNumber(prefix, year, place), state: { year, last: place } };
}
