// The customers' summaries: each customer's record without its invoices,
// under the same key, so that a list of every customer reads a few hundred
// bytes per customer however many invoices the shop has saved. The store
// operations write a customer's summary in the transaction that writes its
// record; matchSummaries mends the summaries from the records when a writer
// went round them.
import { cmp, type EntityTable } from "dexie";
import type { CustomerRecord, CustomerSummary } from "./records";

/** The summary of a customer's record: its values as stored, its invoices left out. */
export function summaryOf(record: CustomerRecord): CustomerSummary {
  const { customerDetails, cash, fine, date, id } = record;
  return { customerDetails, cash, fine, date, id };
}

/** How many whole records are read at once while summaries are made: some are megabytes. */
const RECORDS_AT_ONCE = 200;

/**
 * Within the caller's transaction over both stores: makes the summary of
 * every customer that has none, and deletes every summary whose customer is
 * gone. Summaries of customers that have one are left as they are.
 */
export async function matchSummaries(
  customers: EntityTable<CustomerRecord, "id">,
  summaries: EntityTable<CustomerSummary, "id">,
): Promise<void> {
  const customerKeys = await customers.toCollection().primaryKeys();
  const summaryKeys = await summaries.toCollection().primaryKeys();
  const missing = keysNotIn(customerKeys, summaryKeys);
  const orphans = keysNotIn(summaryKeys, customerKeys);
  for (let start = 0; start < missing.length; start += RECORDS_AT_ONCE) {
    const records = await customers.bulkGet(missing.slice(start, start + RECORDS_AT_ONCE));
    await summaries.bulkPut(records.filter((r) => r !== undefined).map(summaryOf));
  }
  if (orphans.length > 0) await summaries.bulkDelete(orphans);
}

/** The keys of `keys` (ascending) that `other` (ascending) lacks. */
export function keysNotIn<K>(keys: readonly K[], other: readonly K[]): K[] {
  const found: K[] = [];
  let j = 0;
  for (const key of keys) {
    while (j < other.length && cmp(other[j], key) < 0) j++;
    if (j >= other.length || cmp(other[j], key) !== 0) found.push(key);
  }
  return found;
}
