// Receipts and payments made without a sale: each entry moves the
// customer's accounts by exactly its figures, in one transaction with the
// entry, its number and its entry in the edit log; cancelling moves them
// back and keeps the entry, marked.
import { accountsMoved, accountsMovedBack, entryChange, entryProblem } from "./accountChanges";
import { giveNumber } from "./counters";
import { DEFAULT_PREFIXES } from "./numbers";
import { db } from "./db";
import { logWrite } from "./editLog";
import { outcome, type Outcome } from "../lib/outcome";
import type { Accounts, EntryFigures, EntryKind, EntryRecord, NewEntryRecord } from "./records";
import { readDecimal, dateTimeText, type DateTimeText } from "../lib/values";

/** An entry as the form gives it. */
export interface EntryInput {
  customer: number;
  kind: EntryKind;
  figures: EntryFigures;
  note: string;
  /** The entry's date; the time of saving when not given. */
  date?: DateTimeText;
}

const CUSTOMER_STORES = [db.Customers, db.Summaries, db.Log];

/**
 * Saves the entry with the next number of the series `prefix` starts, and
 * moves the customer's accounts by it. Refused, with nothing written, when
 * the figures cannot be used or the customer is no longer stored.
 */
export function saveEntry(
  input: EntryInput,
  prefix: string = DEFAULT_PREFIXES.entry,
  now = new Date(),
): Promise<Outcome<EntryRecord>> {
  return outcome(() =>
    db.transaction("rw", [...CUSTOMER_STORES, db.Entries, db.Counters], async () => {
      const problem = entryProblem(input.kind, input.figures);
      if (problem) throw new Error(problem);
      const customer = await db.Summaries.get(input.customer);
      if (!customer) throw new Error("The customer is no longer in the register.");
      const change = entryChange(input.kind, input.figures);
      const before: Accounts = { fine: customer.fine, cash: customer.cash };
      const after = accountsMoved(before, {
        fine: readDecimal(change.fine),
        cash: readDecimal(change.cash),
      });
      const number = await giveNumber("entry", prefix, now);
      const entry: NewEntryRecord = {
        number,
        customer: input.customer,
        customerDetails: customer.customerDetails,
        date: input.date ?? dateTimeText(now),
        saved: dateTimeText(now),
        kind: input.kind,
        figures: input.figures,
        change,
        note: input.note,
        before,
        after,
      };
      const id = await db.Entries.add(entry as EntryRecord);
      await db.Customers.update(input.customer, { fine: after.fine, cash: after.cash });
      await db.Summaries.update(input.customer, after);
      const saved = { ...entry, id };
      await logWrite(
        {
          kind: "entry",
          action: "save",
          store: "Entries",
          key: id,
          customer: input.customer,
          before,
          after: saved,
        },
        now,
      );
      return saved;
    }),
  );
}

/**
 * Cancels the entry with key `id`: the customer's accounts go back by
 * exactly what it moved, and it is kept, with its number, marked cancelled
 * with the reason. Refused when it was cancelled already.
 */
export function cancelEntry(id: number, reason: string, now = new Date()): Promise<Outcome> {
  return outcome(() =>
    db.transaction("rw", [...CUSTOMER_STORES, db.Entries], async () => {
      const entry = await db.Entries.get(id);
      if (!entry) throw new Error(`No entry has the key ${id}.`);
      if (entry.cancelled) throw new Error(`The entry ${entry.number} is cancelled already.`);
      const customer = await db.Summaries.get(entry.customer);
      let accounts: { before?: Accounts; after?: Accounts } = {};
      if (customer) {
        const before = { fine: customer.fine, cash: customer.cash };
        const after = accountsMovedBack(before, { from: entry.before, to: entry.after });
        accounts = { before, after };
        await db.Customers.update(entry.customer, { fine: after.fine, cash: after.cash });
        await db.Summaries.update(entry.customer, after);
      }
      const changed: EntryRecord = {
        ...entry,
        cancelled: { date: dateTimeText(now), reason, ...accounts },
      };
      await db.Entries.put(changed);
      await logWrite(
        {
          kind: "entry",
          action: "cancel",
          store: "Entries",
          key: id,
          customer: entry.customer,
          before: entry,
          after: changed,
          reason,
        },
        now,
      );
    }),
  );
}

/** A customer's entries, in the order they were saved. */
export function customerEntries(customer: number): Promise<EntryRecord[]> {
  return db.Entries.where("customer").equals(customer).toArray();
}
