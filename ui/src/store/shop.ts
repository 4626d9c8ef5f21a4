// The whole shop at once: the snapshot a backup reads, and the restore of a
// whole-shop backup into the three stores (and the customers' summaries)
// and the books beside them (entries, number series, edit log), as one
// transaction, so that a record the store refuses leaves the shop exactly
// as it was.
import { cmp, Dexie, type PromiseExtended } from "dexie";
import { db } from "./db";
import { outcome, type Outcome } from "../lib/outcome";
import { logWrite } from "./editLog";
import { addLackingEntries, mergeSeries } from "./logMerge";
import { SHOP_STORES, STORE_NAMES, type CustomerRecord, type ShopStoreName } from "./records";
import { explained, GIVEN_UP } from "./restore";
import { takeSnapshot, type Snapshot } from "./snapshot";
import { matchSummaries, summaryOf } from "./summaries";

/** The shop as it stands now, to be read a part at a time while it goes on working. */
export async function shopSnapshot(): Promise<Snapshot> {
  await db.open();
  return takeSnapshot(db.backendDB());
}

/** Records of one store as a backup gives them, with the first one's place in its list (from 1). */
export interface RecordPart {
  store: ShopStoreName;
  records: object[];
  first: number;
}

/**
 * "replace": the stores become exactly the backup; "merge": each record is
 * put under its key, over the record that has it, and the others stay.
 */
export type ShopRestoreMode = "replace" | "merge";

/** What a restore would do to one store. */
export interface StorePlan {
  /** Records in the backup. */
  inFile: number;
  /** Records stored now. */
  now: number;
  /** Records of the backup whose key a stored record has. */
  replaced: number;
  /** Records of the backup that would be new. */
  added: number;
}

/** The stores a plan tells of: the three, and the entries, which a restore puts as they do. */
export const PLANNED_STORES = [...STORE_NAMES, "Entries"] as const;
export type PlannedStore = (typeof PLANNED_STORES)[number];

/** What a restore would do to each store; and how many log entries the backup holds. */
export type ShopPlan = Record<PlannedStore, StorePlan> & { logInFile: number };

/** The keys a record set names, each once, as text that tells a number from a text. */
const keyText = (key: unknown) => `${typeof key}:${JSON.stringify(key)}`;

const isPlanned = (store: ShopStoreName): store is PlannedStore =>
  (PLANNED_STORES as readonly string[]).includes(store);

/** What restoring the records would do to each store, against what is stored now. */
export function planShopRestore(parts: AsyncIterable<RecordPart>): Promise<Outcome<ShopPlan>> {
  return outcome(async () => {
    const tables = PLANNED_STORES.map((store) => db.table(store));
    const stored = await db.transaction("r", tables, () =>
      Promise.all(tables.map((table) => table.toCollection().primaryKeys())),
    );
    const plan = { logInFile: 0 } as ShopPlan;
    const seen = {} as Record<PlannedStore, Set<string>>;
    PLANNED_STORES.forEach((store, i) => {
      plan[store] = { inFile: 0, now: stored[i].length, replaced: 0, added: 0 };
      seen[store] = new Set();
    });
    for await (const { store, records } of parts) {
      if (store === "Log") plan.logInFile += records.length;
      if (!isPlanned(store)) continue;
      const keys = stored[PLANNED_STORES.indexOf(store)];
      const store_ = plan[store];
      store_.inFile += records.length;
      for (const record of records) {
        const key = (record as { id?: unknown }).id;
        if (key === undefined) {
          store_.added++;
          continue;
        }
        // a key given twice is one record: the later one
        const text = keyText(key);
        if (seen[store].has(text)) continue;
        seen[store].add(text);
        if (holds(keys, key)) store_.replaced++;
        else store_.added++;
      }
    }
    return plan;
  });
}

/** Whether the ascending `keys` hold `key`. */
function holds(keys: readonly unknown[], key: unknown): boolean {
  let low = 0;
  let high = keys.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    const order = cmp(keys[middle], key);
    if (order === 0) return true;
    if (order < 0) low = middle + 1;
    else high = middle;
  }
  return false;
}

/** A record the store would not take: the whole restore is given up. */
class RefusedRecord extends Error {}

/** What a whole-shop restore stored: records of each store, and the log's entries it added. */
export type ShopRestored = Record<ShopStoreName, number> & { logAdded: number };

/**
 * Restores the records as they come, all in one transaction over the three
 * stores, the summaries and the books: either every record is stored, or,
 * when the store refuses one or the records cannot all be read, nothing is,
 * and the reason names the record or the place in the file. Gives the
 * number of records restored into each store. Once `signal` is aborted, the
 * restore is given up at the next part and nothing is written.
 *
 * The edit log and the number series are never cleared or set back, by a
 * Replace either: the file's log entries the shop lacks are added after its
 * own (logMerge.ts), each series goes on from the later of the two, and the
 * restore adds its own entry naming the file.
 */
export function restoreShop(
  mode: ShopRestoreMode,
  parts: AsyncIterator<RecordPart>,
  { signal, file = "" }: { signal?: AbortSignal; file?: string } = {},
): Promise<Outcome<ShopRestored>> {
  const tables = [db.Stocks, db.Customers, db.Invoices, db.Summaries, db.Entries];
  const restoring = outcome(() =>
    db.transaction("rw", [...tables, db.Counters, db.Log], async () => {
      if (mode === "replace") await Promise.all(tables.map((table) => table.clear()));
      const restored = { logAdded: 0 } as ShopRestored;
      for (const store of SHOP_STORES) restored[store] = 0;
      let customerWithoutKey = false;
      // the next part is read while this one is written, and written while
      // the one before is still being stored
      const ahead = readingAhead(parts);
      let writing: Promise<void> | undefined;
      for (;;) {
        signal?.throwIfAborted();
        const taken = ahead.take();
        const next = "come" in taken ? taken.come : await Dexie.waitFor(taken.coming);
        if (next.done) break;
        const part = next.value;
        restored[part.store] += part.records.length;
        if (part.store === "Customers")
          customerWithoutKey ||= part.records.some((record) => !("id" in record));
        if (part.store === "Counters" || part.store === "Log") {
          // after the stores, one part after another: each goes on from where the last left
          if (writing) await writing;
          writing = undefined;
          if (part.store === "Counters") await mergeSeries(part.records);
          else restored.logAdded += await addLackingEntries(part.records, file);
          continue;
        }
        const put = putPart(part);
        // its failure is told once it is waited for
        put.catch(() => {});
        if (writing) await writing;
        writing = put;
      }
      if (writing) await writing;
      if (customerWithoutKey) await matchSummaries(db.Customers, db.Summaries);
      await logWrite({
        kind: "restore",
        action: "restore",
        store: "shop",
        after: { file, mode, records: restored },
      });
      // the last chance to give up: nothing is committed before this returns
      signal?.throwIfAborted();
      return restored;
    }),
  ).then((restored) =>
    !restored.ok && signal?.aborted ? { ok: false as const, reason: GIVEN_UP } : restored,
  );
  // a source given up half read is told, so that it can let its file go
  return restoring.finally(() => void parts.return?.()?.catch(() => {}));
}

/** A part asked for, and, once it has come, the part. */
interface Coming<T> {
  promise: Promise<IteratorResult<T>>;
  come?: { result: IteratorResult<T> } | { error: unknown };
}

/**
 * Asks for parts `depth` ahead of the one taken. A part that has come is
 * taken at once: waiting for one that has not (Dexie.waitFor) holds the
 * transaction open with requests of its own, which queue behind every put.
 */
function readingAhead<T>(parts: AsyncIterator<T>, depth = 2) {
  const coming: Coming<T>[] = [];
  let ended = false;
  const fill = () => {
    while (!ended && coming.length < depth) {
      const part: Coming<T> = { promise: parts.next() };
      part.promise.then(
        (result) => {
          part.come = { result };
          if (result.done) ended = true;
        },
        (error: unknown) => {
          part.come = { error };
          ended = true;
        },
      );
      coming.push(part);
      // a generator answers in order: after a part that ends, ask for no more
      if (ended) break;
    }
  };
  fill();
  return {
    /** The next part, if it has come; else a promise of it. */
    take(): { come: IteratorResult<T> } | { coming: Promise<IteratorResult<T>> } {
      const part = coming.shift()!;
      fill();
      if (!part.come) return { coming: part.promise };
      if ("error" in part.come) throw part.come.error;
      return { come: part.come.result };
    },
  };
}

/**
 * Puts the part's records, and a customer's summary with it. Dexie's own
 * promises throughout: the transaction must not see a promise of another
 * kind while a part is on its way, or it ends too early.
 */
function putPart({ store, records, first }: RecordPart): PromiseExtended<void> {
  const put = db
    .table(store)
    .bulkPut(records)
    .catch(Dexie.BulkError, (error: InstanceType<typeof Dexie.BulkError>) => {
      const [pos] = Object.keys(error.failuresByPos).map(Number);
      const id = (records[pos] as { id?: unknown }).id;
      throw new RefusedRecord(
        `${store} refused the record ${first + pos} of its list` +
          `${id === undefined ? "" : ` (id ${JSON.stringify(id)})`}. ` +
          explained(store, error.failuresByPos[pos]),
      );
    });
  if (store !== "Customers") return put.then(() => {});
  const keyed = (records as CustomerRecord[]).filter((record) => record.id !== undefined);
  return put.then(() => db.Summaries.bulkPut(keyed.map(summaryOf))).then(() => {});
}
