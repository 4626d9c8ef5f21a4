// A range of days, as two date fields give it ("2023-12-07"), over the
// ledger's date-time texts ("07/12/2023, 3:04:05 pm"). Both ends are
// included; an empty end leaves that side open. The comparison is on the
// day the text names, so a text that does not begin with "DD/MM/YYYY" is on
// no day and is in no range that has an end.

export interface DayRange {
  /** A date field's value, "YYYY-MM-DD", or "" for no lower end. */
  from: string;
  /** The same, for no upper end. */
  to: string;
}

export const ALL_DAYS: DayRange = { from: "", to: "" };

/** The day of a stored date-time text, "YYYY-MM-DD"; undefined when it names none. */
export function dayKey(date: unknown): string | undefined {
  if (typeof date !== "string") return undefined;
  const day = /^(\d{2})\/(\d{2})\/(\d{4})(?:,|$)/.exec(date);
  return day ? `${day[3]}-${day[2]}-${day[1]}` : undefined;
}

/**
 * A stored date-time text as a number that orders moments
 * (YYYYMMDDhhmmss); undefined when the text is not "DD/MM/YYYY, h:mm:ss a".
 */
export function momentKey(date: unknown): number | undefined {
  if (typeof date !== "string") return undefined;
  const parts = /^(\d{2})\/(\d{2})\/(\d{4}), (\d{1,2}):(\d{2}):(\d{2}) ([ap]m)$/.exec(date);
  if (!parts) return undefined;
  const [, day, month, year, hour, minute, second, half] = parts;
  const hour24 = (Number(hour) % 12) + (half === "pm" ? 12 : 0);
  return (
    Number(`${year}${month}${day}`) * 1e6 + hour24 * 1e4 + Number(minute) * 100 + Number(second)
  );
}

export function isOpen(range: DayRange): boolean {
  return range.from === "" && range.to === "";
}

/** Whether the day is in the range: every day, named or not, is in a range with no ends. */
export function inRange(day: string | undefined, range: DayRange): boolean {
  if (isOpen(range)) return true;
  if (day === undefined) return false;
  return (range.from === "" || day >= range.from) && (range.to === "" || day <= range.to);
}

/** A date field's day written as the ledger writes days: "2023-12-07" as "07/12/2023". */
export function ledgerDay(fieldValue: string): string {
  const [year, month, day] = fieldValue.split("-");
  return `${day}/${month}/${year}`;
}

/**
 * Why the range is refused: a "From" after its "To" holds no day, and a
 * balance worked out over it would be wrong. The empty text when it is taken.
 */
export function rangeRefusal(range: DayRange): string {
  const { from, to } = range;
  return from && to && from > to
    ? `"From" ${ledgerDay(from)} is after "To" ${ledgerDay(to)}: ` +
        `put the earlier day in "From".`
    : "";
}

/** The range in words: "07/12/2023 to 31/12/2023", "from 07/12/2023", "up to …", "all dates". */
export function rangeText(range: DayRange): string {
  const { from, to } = range;
  if (from && to) return `${ledgerDay(from)} to ${ledgerDay(to)}`;
  if (from) return `from ${ledgerDay(from)}`;
  if (to) return `up to ${ledgerDay(to)}`;
  return "all dates";
}
