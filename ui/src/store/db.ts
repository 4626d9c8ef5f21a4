// The shop's one database. Screens read it through the live lists below and
// write it only through the store operations (customers.ts, stocks.ts,
// invoices.ts, draft.ts, restore.ts, and shop.ts for the whole shop at
// once). Each operation is one transaction: Save writes the customer, its
// summary, the invoice and the end of the draft together, and pieces picked
// into the invoice or given back move with the draft's line.
//
// "Summaries" holds, for each customer, what the register and the dues list
// show (summaries.ts): a customer's record carries every invoice saved for
// it, so after a few years of a busy shop "Customers" runs to hundreds of
// megabytes, too many to read for a list. Every write to "Customers" writes
// the customer's summary in the same transaction. It is never in a backup.
//
// "Draft" holds the invoice being written (draft.ts), so that a close or a
// crash before Save loses neither it nor the record of the pieces it took:
// each change of stock for it is written in one transaction with the draft.
// It is never in a backup either.
//
// "Entries" holds receipts and payments made without a sale, "Log" the edit
// log (editLog.ts), "Counters" where the bill and entry number series stand
// (numbers.ts) and where the log's chain was last checked. The first three
// go into the whole-shop backup; none into a store's own backup file.
import { cmp, Dexie, type EntityTable } from "dexie";
import { LiveList } from "./liveList";
import type {
  CounterRecord,
  CustomerRecord,
  CustomerSummary,
  EntryRecord,
  InvoiceDraft,
  InvoiceRecord,
  LogEntry,
  StockItem,
} from "./records";
import { keepSnapshots } from "./snapshot";
import { keysNotIn, summaryOf } from "./summaries";
import { tellMendProgress } from "./summariesMend";

export const DATABASE_NAME = "Inventory";

export class InventoryDatabase extends Dexie {
  Customers!: EntityTable<CustomerRecord, "id">;
  Stocks!: EntityTable<StockItem, "id">;
  Invoices!: EntityTable<InvoiceRecord, "id">;
  Summaries!: EntityTable<CustomerSummary, "id">;
  Draft!: EntityTable<InvoiceDraft, "id">;
  Entries!: EntityTable<EntryRecord, "id">;
  Log!: EntityTable<LogEntry, "id">;
  Counters!: EntityTable<CounterRecord, "id">;

  constructor() {
    // The query cache is off: with it, a write that the unique phone index
    // refuses first shows a wrong live list and then throws an uncaught error,
    // and adds slow down as the stores grow.
    super(DATABASE_NAME, { cache: "disabled" });
    // IndexedDB records Dexie's version 1 as database version 10. It stays
    // declared as it was, so that a shop's database at that version is
    // upgraded in place and keeps every record.
    this.version(1).stores({
      Customers: "++id,&customerDetails.p_no",
      Stocks: "++id",
      Invoices: "++id",
    });
    // Recorded as database version 20. A shop's database from before the
    // summaries gets them from its customers once it has opened, by
    // ensureSummaries, a few hundred customers at a time with a notice of
    // its progress: made in the upgrade, they held the database closed
    // while every customer's record, invoices and all, was read.
    this.version(2).stores({ Summaries: "id" });
    // Recorded as database version 30: the open invoice, one record.
    this.version(3).stores({ Draft: "id" });
    // Recorded as database version 40: the entries, by customer for the
    // statement; the log, by customer for its filter (its keys are in time
    // order); the number series.
    this.version(4).stores({
      Entries: "++id,customer",
      Log: "++id,customer",
      Counters: "id",
    });
    // Recorded as database version 50: the log's entries brought in from
    // another shop's log by a restore, by the digest they were first
    // written with, so that a second restore of the same file adds none again.
    this.version(5).stores({ Log: "++id,customer,origin.hash" });
    // a backup reads the shop as it stood when it began, while writes go on
    this.use(keepSnapshots);
  }
}

export const db = new InventoryDatabase();

/**
 * Makes the summaries match the customers' keys, when they do not: only a
 * writer that goes round the store operations (a test seeding the stores
 * straight through IndexedDB) leaves them apart. Gives whether it did.
 */
export async function ensureSummaries(): Promise<boolean> {
  const [customerKeys, summaryKeys] = await db.transaction("r", db.Customers, db.Summaries, () =>
    Promise.all([
      db.Customers.toCollection().primaryKeys(),
      db.Summaries.toCollection().primaryKeys(),
    ]),
  );
  if (sameKeys(customerKeys, summaryKeys)) return false;
  // a transaction of its own for each few hundred customers, read whole:
  // one over every customer held "Customers" for many seconds at a busy
  // shop's size, and the first customer added waited for it
  const missing = keysNotIn(customerKeys, summaryKeys);
  try {
    for (let start = 0; start < missing.length; start += SUMMARIES_AT_ONCE) {
      if (missing.length > SUMMARIES_AT_ONCE)
        tellMendProgress({ done: start, total: missing.length });
      const keys = missing.slice(start, start + SUMMARIES_AT_ONCE);
      await db.transaction("rw", db.Customers, db.Summaries, async () => {
        const records = await db.Customers.bulkGet(keys);
        await db.Summaries.bulkPut(records.filter((r) => r !== undefined).map(summaryOf));
      });
    }
  } finally {
    tellMendProgress(undefined);
  }
  const orphans = keysNotIn(summaryKeys, customerKeys);
  if (orphans.length > 0)
    await db.transaction("rw", db.Customers, db.Summaries, async () => {
      // a customer put back meanwhile keeps its summary
      const back = await db.Customers.bulkGet(orphans);
      await db.Summaries.bulkDelete(orphans.filter((_, i) => back[i] === undefined));
    });
  return true;
}

/** How many whole customers a step of ensureSummaries reads: some are megabytes. */
const SUMMARIES_AT_ONCE = 200;

function sameKeys(a: readonly unknown[], b: readonly unknown[]): boolean {
  return a.length === b.length && a.every((key, i) => cmp(key, b[i]) === 0);
}

/**
 * The live lists of the stores, kept for as long as the page lives. No
 * screen lists the customers' whole records: each runs to thousands of
 * invoices at a busy shop.
 */
/** The register and the dues list read the customers' summaries, never their whole records. */
export const liveSummaries = new LiveList(db.Summaries);
export const liveStocks = new LiveList(db.Stocks);
/** The history lists the newest first, so the last invoices stand in until all are read. */
export const liveInvoices = new LiveList(db.Invoices, { from: "end", length: 200 });
/** The entries made without a sale, for the day book's totals. */
export const liveEntries = new LiveList(db.Entries);
