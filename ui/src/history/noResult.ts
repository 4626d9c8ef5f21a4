// What the history says under its header when its filters leave no invoice
// listed, so an empty table is never taken for a missing history.
import { dayFieldText } from "../lib/values";
import type { DayRange } from "../lib/dateRange";

export interface Narrowing {
  /** The day filtered on, as "DD/MM/YYYY"; undefined when no day filter is in force. */
  day?: string;
  /** The customer's name or phone as typed. */
  customer: string;
  range: DayRange;
}

/** "No invoice on 07/12/2023", and the like; undefined when nothing narrows the list. */
export function noResultText({ day, customer, range }: Narrowing): string | undefined {
  const who = customer.trim();
  const parts = [
    who && `for a customer matching "${who}"`,
    day && `on ${day}`,
    range.from && `from ${dayFieldText(range.from)}`,
    range.to && `up to ${dayFieldText(range.to)}`,
  ].filter(Boolean);
  return parts.length > 0 ? `No invoice ${parts.join(" ")}` : undefined;
}
