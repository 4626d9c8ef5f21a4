// Whether deleting a customer asks first, and what it names: a customer
// whose accounts are not at zero, or who has saved invoices, is asked about;
// one at zero with no invoices goes in one click (with its undo).
import type { Balance, CustomerRecord } from "../store/records";
import { readDecimal, rupeesText, storedText } from "../lib/values";

const SIDES = [
  ["cash", "jama", "Cash Jama"],
  ["cash", "baki", "Cash Baki"],
  ["fine", "jama", "Fine Jama"],
  ["fine", "baki", "Fine Baki"],
] as const satisfies [keyof Pick<CustomerRecord, "cash" | "fine">, keyof Balance, string][];

/**
 * The customer's account sides that are not zero, as the shop reads them:
 * "Cash Baki ₹ 1,181.50", "Fine Jama 5.250". A side that is no number is
 * named as stored.
 */
export function openSides(record: Pick<CustomerRecord, "cash" | "fine">): string[] {
  const named: string[] = [];
  for (const [account, side, label] of SIDES) {
    const value = (record[account] as Partial<Balance> | undefined)?.[side];
    if (value === undefined || readDecimal(value) === 0) continue;
    named.push(`${label} ${account === "cash" ? `₹ ${rupeesText(value)}` : storedText(value)}`);
  }
  return named;
}

/**
 * What to ask before the customer is deleted; undefined when the customer is
 * at zero with no invoices, and goes without a question.
 */
export function deleteQuestion(record: CustomerRecord): string | undefined {
  const sides = openSides(record);
  const invoices = Array.isArray(record.invoices) ? record.invoices.length : 0;
  if (sides.length === 0 && invoices === 0) return undefined;
  const name = storedText(record.customerDetails?.name).trim();
  const who = name || "this customer";
  const parts: string[] = [];
  if (sides.length > 0)
    parts.push(`${name || "This customer"}'s accounts are open: ${sides.join(", ")}.`);
  if (invoices > 0)
    parts.push(
      `${invoices === 1 ? "1 invoice is" : `${invoices} invoices are`} saved for ${who}; ` +
        "they stay in the history.",
    );
  return parts.join(" ");
}
