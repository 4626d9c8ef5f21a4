// The whole shop at once: the snapshot a backup reads, and the restore of a
// whole-shop backup into the three stores (and the customers' summaries),
// as one transaction, so that a record the store refuses leaves the shop
// exactly as it was.
import { cmp, Dexie, type PromiseExtended } from "dexie";
import { db } from "./db";
import { outcome, type Outcome } from "../lib/outcome";
import { logWrite } from "./editLog";
import { STORE_NAMES, type CustomerRecord, type StoreName } from "./records";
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
  store: StoreName;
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

export type ShopPlan = Record<StoreName, StorePlan>;

/** The keys a record set names, each once, as text that tells a number from a text. */
const keyText = (key: unknown) => `${typeof key}:${JSON.stringify(key)}`;

/** What restoring the records would do to each store, against what is stored now. */
export function planShopRestore(parts: AsyncIterable<RecordPart>): Promise<Outcome<ShopPlan>> {
  return outcome(async () => {
    const stored = await db.transaction("r", [db.Stocks, db.Customers, db.Invoices], () =>
      Promise.all(STORE_NAMES.map((store) => db.table(store).toCollection().primaryKeys())),
    );
    const plan = {} as ShopPlan;
    const seen = {} as Record<StoreName, Set<string>>;
    STORE_NAMES.forEach((store, i) => {
      plan[store] = { inFile: 0, now: stored[i].length, replaced: 0, added: 0 };
      seen[store] = new Set();
    });
    for await (const { store, records } of parts) {
      const keys = stored[STORE_NAMES.indexOf(store)];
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

/**
 * Restores the records as they come, all in one transaction over the three
 * stores and the summaries: either every record is stored, or, when the
 * store refuses one or the records cannot all be read, nothing is, and the
 * reason names the record or the place in the file. Gives the number of
 * records restored into each store. Once `signal` is aborted, the restore
 * is given up at the next part and nothing is written.
 */
export function restoreShop(
  mode: ShopRestoreMode,
  parts: AsyncIterator<RecordPart>,
  { signal, file = "" }: { signal?: AbortSignal; file?: string } = {},
): Promise<Outcome<Record<StoreName, number>>> {
  // the edit log and the number series are never cleared: a restore adds
  // its own entry to the log, and numbers given stay given
  const tables = [db.Stocks, db.Customers, db.Invoices, db.Summaries];
  const restoring = outcome(() =>
    db.transaction("rw", [...tables, db.Log], async () => {
      if (mode === "replace") await Promise.all(tables.map((table) => table.clear()));
      const restored: Record<StoreName, number> = { Stocks: 0, Customers: 0, Invoices: 0 };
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
