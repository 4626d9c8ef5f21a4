// A backup holds the shop as it stood at one moment, yet is read a little
// at a time while the shop goes on working: a read transaction held over
// the shop's stores for the whole backup would make every Save wait for it,
// seconds at a busy shop's size. So a snapshot keeps what a write would
// take from it instead:
//
// - The moment is one small read transaction over the stores, giving
//   each store's count and largest key. Records added later get larger keys
//   (the generator never goes back), so reading each store only up to its
//   largest key leaves them out.
// - Every write transaction is numbered as it is made (the middleware
//   below). IndexedDB runs transactions over the same stores in the order
//   they were made, so those numbered after the moment come after it. Before
//   such a write changes or deletes a record the backup has not read yet,
//   the record as it was is read in the writer's own transaction and kept.
//   Kept from the earliest of such writers, that is the record as it stood
//   at the moment; a record that was not there then is kept as absent.
// - Each part of a store is read in a short transaction of its own; where a
//   record was kept, the kept one stands in for what was read.
//
// A restore clears stores (a range of keys) and is never run beside a
// backup; should one come, the snapshot says it cannot be made whole.
import {
  cmp,
  type DBCore,
  type DBCoreMutateRequest,
  type DBCoreTable,
  type Middleware,
} from "dexie";
import { SHOP_STORES, type ShopStoreName } from "./records";

type Key = IDBValidKey;

/** What a record was at the moment: `absent` when it was not there. */
interface Kept {
  key: Key;
  value: unknown;
  absent: boolean;
  /** The number of the writer it was kept from; the earliest writer's stands. */
  writer: number;
}

/** How many transactions were made, numbering each. */
let made = 0;
const numbers = new WeakMap<object, number>();
const watching = new Set<Watch>();

/** One snapshot's watch on the writes that come after its moment. */
class Watch {
  /** Each store's largest key at the moment; undefined until known, or for an empty store. */
  upTo: Partial<Record<ShopStoreName, Key>> = {};
  /** Whether upTo is known yet: until it is, every record written is kept. */
  known = false;
  /** Each store's key up to which its records have been read. */
  readTo: Partial<Record<ShopStoreName, Key>> = {};
  kept = Object.fromEntries(SHOP_STORES.map((store) => [store, []])) as unknown as Record<
    ShopStoreName,
    Kept[]
  >;
  spoiled?: string;

  /** Transactions numbered above `after` were made after the moment. */
  constructor(readonly after: number) {}

  /** Whether a write by `writer` to `key` must keep the record as it was first. */
  wants(store: ShopStoreName, key: Key, writer: number): boolean {
    if (writer <= this.after || this.spoiled) return false;
    if (this.known) {
      const upTo = this.upTo[store];
      if (upTo === undefined || cmp(key, upTo) > 0) return false;
    }
    const readTo = this.readTo[store];
    if (readTo !== undefined && cmp(key, readTo) <= 0) return false;
    const kept = this.find(store, key);
    return !kept || kept.writer > writer;
  }

  keep(store: ShopStoreName, key: Key, value: unknown, writer: number): void {
    if (!this.wants(store, key, writer)) return;
    const list = this.kept[store];
    const old = this.find(store, key);
    if (old) list.splice(list.indexOf(old), 1);
    list.push({ key, value, absent: value === undefined, writer });
  }

  private find(store: ShopStoreName, key: Key): Kept | undefined {
    return this.kept[store].find((kept) => cmp(kept.key, key) === 0);
  }

  /** Takes out the records kept for keys above `after` (all, when undefined) up to `to`. */
  takeKept(store: ShopStoreName, after: Key | undefined, to: Key): Kept[] {
    const inside = (kept: Kept) =>
      (after === undefined || cmp(kept.key, after) > 0) && cmp(kept.key, to) <= 0;
    const taken = this.kept[store].filter(inside);
    this.kept[store] = this.kept[store].filter((kept) => !inside(kept));
    return taken.sort((a, b) => cmp(a.key, b.key));
  }
}

function isStoreName(name: string): name is ShopStoreName {
  return (SHOP_STORES as readonly string[]).includes(name);
}

/** The keys a write names; a record without one is added under a new, larger key. */
function writtenKeys(table: DBCoreTable, request: DBCoreMutateRequest): Key[] {
  if (request.type === "deleteRange") return [];
  const keys =
    request.type === "delete"
      ? request.keys
      : (request.keys ??
        request.values.map((value) => table.schema.primaryKey.extractKey?.(value)));
  return keys.filter((key): key is Key => key !== undefined && key !== null);
}

/** Before a write after a snapshot's moment, keeps the records it changes as they were. */
async function keepBefore(store: ShopStoreName, table: DBCoreTable, request: DBCoreMutateRequest) {
  const writer = numbers.get(request.trans) ?? 0;
  const watches = [...watching].filter((watch) => writer > watch.after && !watch.spoiled);
  if (watches.length === 0) return;
  if (request.type === "deleteRange") {
    for (const watch of watches)
      watch.spoiled = `${store} was cleared while the backup was being made`;
    return;
  }
  const keys = writtenKeys(table, request).filter((key) =>
    watches.some((watch) => watch.wants(store, key, writer)),
  );
  if (keys.length === 0) return;
  const before = await table.getMany({ trans: request.trans, keys });
  keys.forEach((key, i) => watches.forEach((watch) => watch.keep(store, key, before[i], writer)));
}

/**
 * Numbers every transaction as it is made, and keeps what a write takes
 * from a snapshot. Closest to IndexedDB, so it sees each write as stored.
 */
export const keepSnapshots: Middleware<DBCore> = {
  stack: "dbcore",
  name: "KeepSnapshots",
  level: -2,
  create: (down) => ({
    ...down,
    transaction(stores, mode, options) {
      const transaction = down.transaction(stores, mode, options);
      numbers.set(transaction, ++made);
      return transaction;
    },
    table(name) {
      const table = down.table(name);
      if (!isStoreName(name)) return table;
      return {
        ...table,
        mutate: (request) =>
          watching.size === 0
            ? table.mutate(request)
            : keepBefore(name, table, request).then(() => table.mutate(request)),
      };
    },
  }),
};

/** The shop as it stood at one moment, read a part at a time. */
export interface Snapshot {
  /** Each store's number of records at the moment. */
  readonly counts: Record<ShopStoreName, number>;
  /**
   * The store's records at the moment, in key order, a part at a time;
   * `next(size)` says how many records the parts asked for from then on
   * should hold (a few are asked for ahead).
   */
  records(store: ShopStoreName, size: number): AsyncGenerator<unknown[], void, number | undefined>;
  /** Stops keeping records for it; call when the backup is done or given up. */
  close(): void;
}

function requested<T>(request: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

/**
 * Takes the snapshot on the open database `idb`: its moment is now. It
 * must be closed once read; until then writes keep what they take from it.
 */
export async function takeSnapshot(idb: IDBDatabase): Promise<Snapshot> {
  const watch = new Watch(made);
  watching.add(watch);
  try {
    // made at once, before any other transaction can be
    const moment = idb.transaction([...SHOP_STORES], "readonly");
    const keys = await Promise.all(
      SHOP_STORES.map((store) => requested(moment.objectStore(store).getAllKeys())),
    );
    const counts = {} as Record<ShopStoreName, number>;
    SHOP_STORES.forEach((store, i) => {
      counts[store] = keys[i].length;
      watch.upTo[store] = keys[i].at(-1);
    });
    watch.known = true;
    return {
      counts,
      records: (store, size) =>
        readStore(idb, watch, store, keys[SHOP_STORES.indexOf(store)], size),
      close: () => watching.delete(watch),
    };
  } catch (error) {
    watching.delete(watch);
    throw error;
  }
}

/** How many parts are asked for ahead of the one being handed on. */
const READ_AHEAD = 3;

/**
 * The store's records as they were at the watch's moment, the moment's
 * `keys` cut into parts. Parts are asked for READ_AHEAD ahead of the one
 * handed on, so that IndexedDB reads them while the page works.
 */
async function* readStore(
  idb: IDBDatabase,
  watch: Watch,
  store: ShopStoreName,
  keys: readonly Key[],
  size: number,
): AsyncGenerator<unknown[], void, number | undefined> {
  type Part = { records: unknown[]; after: Key | undefined; to: Key };
  // the parts read, in order: writes from then on leave their keys to them
  const done = new Map<number, Key>();
  let marked = 0;
  const read = (index: number, from: number, to: number): Promise<Part> => {
    const after = from > 0 ? keys[from - 1] : undefined;
    const last = keys[to - 1];
    const range =
      after === undefined ? IDBKeyRange.upperBound(last) : IDBKeyRange.bound(after, last, true);
    const request = idb.transaction(store, "readonly").objectStore(store).getAll(range);
    return requested(request).then((records) => {
      // while the reading transaction is still open
      done.set(index, last);
      for (; done.has(marked); marked++) watch.readTo[store] = done.get(marked);
      return { records, after, to: last };
    });
  };
  const coming: Promise<Part>[] = [];
  let parts = 0;
  let asked = 0;
  const askAhead = () => {
    while (coming.length < READ_AHEAD && asked < keys.length) {
      const to = Math.min(keys.length, asked + size);
      coming.push(read(parts++, asked, to));
      asked = to;
    }
  };
  askAhead();
  while (coming.length > 0) {
    const { records, after, to } = await coming.shift()!;
    if (watch.spoiled) throw new Error(watch.spoiled);
    const next = yield withKept(records, watch.takeKept(store, after, to));
    if (next) size = next;
    askAhead();
  }
}

/** The records read, with the kept ones standing in for theirs, in key order. */
function withKept(records: unknown[], kept: Kept[]): unknown[] {
  if (kept.length === 0) return records;
  const out: unknown[] = [];
  let k = 0;
  for (const record of records) {
    const key = (record as { id: Key }).id;
    while (k < kept.length && cmp(kept[k].key, key) < 0) {
      if (!kept[k].absent) out.push(kept[k].value);
      k++;
    }
    if (k < kept.length && cmp(kept[k].key, key) === 0) {
      if (!kept[k].absent) out.push(kept[k].value);
      k++;
    } else out.push(record);
  }
  for (; k < kept.length; k++) if (!kept[k].absent) out.push(kept[k].value);
  return out;
}
