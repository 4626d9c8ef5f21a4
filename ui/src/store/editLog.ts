// The edit log: every write that changes the shop's books adds one entry,
// in the same transaction as the write, chained to the entry before it
// (logChain.ts). Nothing changes or deletes an entry; a restore adds its
// own. Store operations log with logWrite from inside their transaction,
// which must hold db.Log:
//
//   db.transaction("rw", [db.Customers, db.Log], async () => {
//     const id = await db.Customers.add(customer);
//     await logWrite({ kind: "customer", action: "add", store: "Customers", key: id, after: customer });
//   });
import { Dexie } from "dexie";
import { db } from "./db";
import { chained, type LogContent } from "./logChain";
import type { LogEntry } from "./records";

/** What a store operation tells the log about its write; the time and the chain are added here. */
export type LogWrite = Omit<LogContent, "id" | "at">;

/**
 * Adds the write to the log, chained to the last entry. Must be called
 * inside a read-write transaction that holds db.Log, so that the entry is
 * written with the write or not at all, and no other entry comes between
 * the last one read here and this one.
 */
export async function logWrite(write: LogWrite, at: Date = new Date()): Promise<LogEntry> {
  const transaction = Dexie.currentTransaction;
  if (!transaction || transaction.mode !== "readwrite" || !transaction.storeNames.includes("Log"))
    throw new Error("logWrite is called inside a read-write transaction that holds the log");
  const last = await db.Log.orderBy(":id").last();
  const content: LogContent = { id: (last?.id ?? 0) + 1, at: at.toISOString(), ...write };
  // a field left undefined is no field: the stored entry and its digest agree
  for (const name of Object.keys(content) as (keyof LogContent)[])
    if (content[name] === undefined) delete content[name];
  const entry = chained(last?.hash ?? "", content);
  await db.Log.add(entry);
  return entry;
}

/**
 * The log's one entry for an import: the file, and the records it added
 * whole, each with the key it was given.
 */
export function importEntry(
  store: "Customers" | "Stocks",
  file: string,
  keys: readonly number[],
  records: readonly object[],
): LogWrite {
  return {
    kind: "import",
    action: "import",
    store,
    after: { file, records: records.map((record, i) => ({ ...record, id: keys[i] })) },
  };
}

/**
 * The newest `count` entries that `keep` keeps, newest first, from before
 * the entry `before` when given; a customer's are read through its index.
 */
export function readLog(
  keep: (entry: LogEntry) => boolean,
  count: number,
  customer?: number,
  before?: number,
): Promise<LogEntry[]> {
  const newestFirst =
    customer === undefined
      ? before === undefined
        ? db.Log.orderBy(":id").reverse()
        : db.Log.where(":id").below(before).reverse()
      : db.Log.where("customer").equals(customer).reverse();
  return newestFirst
    .filter((entry) => (before === undefined || entry.id < before) && keep(entry))
    .limit(count)
    .toArray();
}
