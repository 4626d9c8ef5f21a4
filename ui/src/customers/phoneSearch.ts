// Finding customers by phone number: the phone read as a number must equal
// the number searched for, so leading zeros do not count and a phone that is
// no number is never found.
import type { CustomerSummary } from "../store/records";
import { readDecimal } from "../lib/values";

/** The search box's number: an empty box reads as 0. */
export function searchNumberOf(text: string): number {
  const value = readDecimal(text);
  return Number.isNaN(value) ? 0 : value;
}

export function phoneMatches(phone: unknown, searchNumber: number): boolean {
  return readDecimal(phone) === searchNumber;
}

/** The customers whose phone matches, in the order given. */
export function searchByPhone<C extends Pick<CustomerSummary, "customerDetails">>(
  customers: C[],
  searchNumber: number,
): C[] {
  return customers.filter((c) => phoneMatches(c.customerDetails?.p_no, searchNumber));
}
