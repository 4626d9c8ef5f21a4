// Every write to "Customers" but Save's, which store/invoices.ts makes. The
// store refuses a phone number that another customer already has.
import { db } from "./db";
import { outcome, type Outcome } from "./outcome";
import type { CustomerRecord, NewCustomer } from "./records";

/** What Edit writes into a customer's record. */
export type CustomerFields = Pick<CustomerRecord, "customerDetails" | "cash" | "fine">;

/** Adds the customer under a new key, and gives back that key. */
export function addCustomer(customer: NewCustomer): Promise<Outcome<number>> {
  return outcome(() => db.Customers.add(customer));
}

/**
 * Writes the fields into the customer with key `id`, keeping its other
 * fields. A key no customer has any more is no failure: nothing is written.
 */
export function updateCustomer(id: number, fields: CustomerFields): Promise<Outcome> {
  return outcome(async () => {
    await db.Customers.update(id, fields);
  });
}

/**
 * Deletes the customer with key `id` and gives back the record as it was,
 * whole, so that it can be put back; undefined when no customer had that key.
 */
export function deleteCustomer(id: number): Promise<Outcome<CustomerRecord | undefined>> {
  return outcome(() =>
    db.transaction("rw", db.Customers, async () => {
      const record = await db.Customers.get(id);
      if (record) await db.Customers.delete(id);
      return record;
    }),
  );
}
