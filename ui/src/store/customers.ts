// Every write to "Customers" but Save's, which store/invoices.ts makes, each
// with the customer's summary and its entry in the edit log in the same
// transaction. The store refuses a phone number that another customer
// already has.
import { db } from "./db";
import { outcome, type Deleted, type Outcome } from "../lib/outcome";
import { importEntry, logWrite } from "./editLog";
import type { CustomerRecord, CustomerSummary, NewCustomer } from "./records";
import { summaryOf } from "./summaries";

/** What Edit writes into a customer's record. */
export type CustomerFields = Pick<CustomerRecord, "customerDetails" | "cash" | "fine">;

const WRITES = [db.Customers, db.Summaries, db.Log];

/** The customer's whole record, with its invoices; undefined when no customer has that key. */
export function readCustomer(id: number): Promise<CustomerRecord | undefined> {
  return db.Customers.get(id);
}

/** The customer's summary; undefined when no customer has that key. */
export function readSummary(id: number): Promise<CustomerSummary | undefined> {
  return db.Summaries.get(id);
}

/** Adds the customer under a new key, and gives back that key. */
export function addCustomer(customer: NewCustomer): Promise<Outcome<number>> {
  return outcome(() =>
    db.transaction("rw", WRITES, async () => {
      const id = await db.Customers.add(customer);
      await db.Summaries.put(summaryOf({ ...customer, id }));
      await logWrite({
        kind: "customer",
        action: "add",
        store: "Customers",
        key: id,
        customer: id,
        after: { ...customer, id },
      });
      return id;
    }),
  );
}

/** How many of an import's customers are handed to the database at once. */
const ADDED_AT_ONCE = 500;

/**
 * Adds the customers of an import from `file`, each the record Add writes,
 * all in one transaction with the log's entry for the import, or none at
 * all: a phone number that another customer holds (taken since the rows
 * were checked) refuses the whole import. Gives their keys, in order.
 */
export function addCustomers(customers: NewCustomer[], file: string): Promise<Outcome<number[]>> {
  return outcome(() =>
    db.transaction("rw", WRITES, async () => {
      const ids: number[] = [];
      // a part at a time, so that the page's thread answers in between
      for (let start = 0; start < customers.length; start += ADDED_AT_ONCE) {
        const part = customers.slice(start, start + ADDED_AT_ONCE);
        const keys = await db.Customers.bulkAdd(part, { allKeys: true });
        await db.Summaries.bulkPut(part.map((c, i) => summaryOf({ ...c, id: keys[i] })));
        ids.push(...keys);
      }
      await logWrite(importEntry("Customers", file, ids, customers));
      return ids;
    }),
  );
}

/**
 * Writes the fields into the customer with key `id`, keeping its other
 * fields. A key no customer has any more is no failure: nothing is written.
 * `reason` is the shopkeeper's, asked for when the balances change.
 */
export function updateCustomer(
  id: number,
  fields: CustomerFields,
  reason?: string,
): Promise<Outcome> {
  return outcome(() =>
    db.transaction("rw", WRITES, async () => {
      const stored = await db.Summaries.get(id);
      if ((await db.Customers.update(id, fields)) === 0) return;
      await db.Summaries.update(id, fields);
      const before = stored && {
        customerDetails: stored.customerDetails,
        cash: stored.cash,
        fine: stored.fine,
      };
      await logWrite({
        kind: "customer",
        action: "edit",
        store: "Customers",
        key: id,
        customer: id,
        before,
        after: fields,
        reason,
      });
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
    db.transaction("rw", WRITES, async () => {
      const record = await db.Customers.get(id);
      await db.Summaries.delete(id);
      if (!record) return record;
      await db.Customers.delete(id);
      await logWrite({
        kind: "customer",
        action: "delete",
        store: "Customers",
        key: id,
        customer: id,
        before: record,
      });
      return { record, putBack: () => putBackCustomer(record) };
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
    db.transaction("rw", WRITES, async () => {
      await db.Customers.add(record);
      await db.Summaries.put(summaryOf(record));
      await logWrite({
        kind: "customer",
        action: "put back",
        store: "Customers",
        key: record.id,
        customer: record.id,
        after: record,
      });
    }),
  );
}
