// Every write to "Customers" but Save's, which store/invoices.ts makes, each
// with the customer's summary in the same transaction. The store refuses a
// phone number that another customer already has.
import { db } from "./db";
import { outcome, type Deleted, type Outcome } from "../lib/outcome";
import type { CustomerRecord, NewCustomer } from "./records";
import { summaryOf } from "./summaries";

/** What Edit writes into a customer's record. */
export type CustomerFields = Pick<CustomerRecord, "customerDetails" | "cash" | "fine">;

/** The customer's whole record, with its invoices; undefined when no customer has that key. */
export function readCustomer(id: number): Promise<CustomerRecord | undefined> {
  return db.Customers.get(id);
}

/** Adds the customer under a new key, and gives back that key. */
export function addCustomer(customer: NewCustomer): Promise<Outcome<number>> {
  return outcome(() =>
    db.transaction("rw", db.Customers, db.Summaries, async () => {
      const id = await db.Customers.add(customer);
      await db.Summaries.put(summaryOf({ ...customer, id }));
      return id;
    }),
  );
}

/** How many of an import's customers are handed to the database at once. */
const ADDED_AT_ONCE = 500;

/**
 * Adds the customers of an import, each the record Add writes, all in one
 * transaction or none at all: a phone number that another customer holds
 * (taken since the rows were checked) refuses the whole import. Gives
 * their keys, in order.
 */
export function addCustomers(customers: NewCustomer[]): Promise<Outcome<number[]>> {
  return outcome(() =>
    db.transaction("rw", db.Customers, db.Summaries, async () => {
      const ids: number[] = [];
      // a part at a time, so that the page's thread answers in between
      for (let start = 0; start < customers.length; start += ADDED_AT_ONCE) {
        const part = customers.slice(start, start + ADDED_AT_ONCE);
        const keys = await db.Customers.bulkAdd(part, { allKeys: true });
        await db.Summaries.bulkPut(part.map((c, i) => summaryOf({ ...c, id: keys[i] })));
        ids.push(...keys);
      }
      return ids;
    }),
  );
}

/**
 * Writes the fields into the customer with key `id`, keeping its other
 * fields. A key no customer has any more is no failure: nothing is written.
 */
export function updateCustomer(id: number, fields: CustomerFields): Promise<Outcome> {
  return outcome(() =>
    db.transaction("rw", db.Customers, db.Summaries, async () => {
      if ((await db.Customers.update(id, fields)) > 0) await db.Summaries.update(id, fields);
    }),
  );
}

/**
 * Deletes the customer with key `id` and gives back the record as it was,
 * whole, with the write that puts it back; undefined when no customer had
 * that key.
 */
export function deleteCustomer(id: number): Promise<Outcome<Deleted<CustomerRecord> | undefined>> {
  return outcome(() =>
    db.transaction("rw", db.Customers, db.Summaries, async () => {
      const record = await db.Customers.get(id);
      if (record) await db.Customers.delete(id);
      await db.Summaries.delete(id);
      return record && { record, putBack: () => putBackCustomer(record) };
    }),
  );
}

/**
 * Puts a deleted customer back whole: the same key, every field, its
 * invoices with it, and its summary. Refused when another customer has taken
 * its phone number meanwhile, or its key.
 */
function putBackCustomer(record: CustomerRecord): Promise<Outcome> {
  return outcome(() =>
    db.transaction("rw", db.Customers, db.Summaries, async () => {
      await db.Customers.add(record);
      await db.Summaries.put(summaryOf(record));
    }),
  );
}
