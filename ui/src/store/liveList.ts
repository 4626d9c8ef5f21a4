// The live list of a store: every record, in key order, current after every
// committed write from any screen.
//
// Reading a whole store is slow once a shop has thousands of customers (a
// plain getAll of 10,000 takes about 250 ms here), so the list is read in
// full once and then kept in step: after each committed write, Dexie tells
// which keys changed, and only those records are read again. A write that
// names a range instead of keys (a clear, a large bulk put from a restore)
// reads the whole store again, a page at a time (pages.ts). The list lives
// as long as the page, so a
// screen shown again has its rows at once; while the first full read runs,
// the first (or the last) records stand in for it, so a screen never shows a
// full store as empty.
import { cmp, Dexie, RangeSet, type IndexableType, type ObservabilitySet } from "dexie";
import { useSyncExternalStore } from "react";
import { pagesOf, type Paged } from "./pages";

interface Keyed {
  id: IndexableType;
}

/** What a live list needs of a Dexie table. */
interface Source<T> extends Paged<T> {
  readonly name: string;
  readonly db: Dexie;
  bulkGet(keys: never[]): Promise<(T | undefined)[]>;
  limit(count: number): { toArray(): Promise<T[]> };
  reverse(): { limit(count: number): { toArray(): Promise<T[]> } };
}

/**
 * Which records stand in for the list until it has been read in full: the
 * first ones for a screen that lists in key order, the last ones for one
 * that lists the newest first. Reading them takes the same few milliseconds
 * at any size of store.
 */
export interface Head {
  from: "start" | "end";
  length: number;
}

/**
 * Above this many changed keys (a restore), the whole store is read again:
 * putting each record in place would move the list once per key.
 */
const MOST_KEYS_PATCHED = 500;

/**
 * About how long one page of a whole store's read takes: the page's thread
 * is held at most that long making its records, and on a loaded machine two
 * or three times as long, which a keystroke waits for (40 ms held it for up
 * to 94 ms in bench/ui/long-tasks.mjs).
 */
const PAGE_MS = 20;

/** A tall screenful of the first records. */
const FIRST_RECORDS: Head = { from: "start", length: 100 };

/**
 * The keys an observed change names, or undefined when it names a range of
 * keys, which only a full read can follow.
 */
export function changedKeys(tree: ObservabilitySet[string]): IndexableType[] | undefined {
  const keys: IndexableType[] = [];
  for (const node of RangeSet(tree)) {
    if (cmp(node.from, node.to) !== 0) return undefined;
    keys.push(node.from);
  }
  return keys;
}

/** The list with the records now stored under `keys` (undefined: none) in place. */
export function patched<T extends Keyed>(
  records: readonly T[],
  keys: readonly IndexableType[],
  found: readonly (T | undefined)[],
): T[] {
  const list = records.slice();
  keys.forEach((key, i) => {
    // first position whose key is not below this one
    let low = 0;
    let high = list.length;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (cmp(list[middle].id, key) < 0) low = middle + 1;
      else high = middle;
    }
    const present = low < list.length && cmp(list[low].id, key) === 0;
    const record = found[i];
    if (record) list.splice(low, present ? 1 : 0, record);
    else if (present) list.splice(low, 1);
  });
  return list;
}

export class LiveList<T extends Keyed> {
  private records: T[] | undefined;
  private head: T[] | undefined;
  private readonly firstRead: Promise<void>;
  private firstReadDone = () => {};
  private readonly listeners = new Set<() => void>();
  /** Writes committed that the list does not show yet. */
  private writesBehind = 0;
  private work: Promise<void> = Promise.resolve();
  private started = false;
  /** A read failed: the list may lack a committed change. */
  private missedChange = false;
  private readonly part: string;

  constructor(
    private readonly table: Source<T>,
    private readonly headRecords: Head = FIRST_RECORDS,
  ) {
    this.part = `idb://${table.db.name}/${table.name}/`;
    this.firstRead = new Promise((resolve) => (this.firstReadDone = resolve));
  }

  /**
   * The list; until it has been read in full, its first records; undefined
   * until the first of them have been read.
   */
  readonly current = (): T[] | undefined => this.records ?? this.head;

  /**
   * Whether a committed write is not in the list yet: until it is, the list
   * is the store as it was before.
   */
  readonly isBehind = (): boolean => this.writesBehind > 0;

  /** Whether the list has been read in full: until then, it is only its first records. */
  readonly isComplete = (): boolean => this.records !== undefined;

  /** The whole list, once it has been read in full. */
  async complete(): Promise<T[]> {
    this.start();
    await this.firstRead;
    return this.records!;
  }

  readonly subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    this.start();
    return () => this.listeners.delete(listener);
  };

  /** Begins the first read and the following of writes, if not yet begun. */
  start(): void {
    if (this.started) return;
    this.started = true;
    Dexie.on("storagemutated", (parts: ObservabilitySet) => {
      const tree = parts[this.part];
      if (!tree) return;
      const keys = changedKeys(tree);
      this.writesBehind++;
      this.notify();
      this.queue(
        keys && keys.length <= MOST_KEYS_PATCHED ? () => this.readKeys(keys) : () => this.readAll(),
      );
      this.queue(async () => {
        this.writesBehind--;
        this.notify();
      });
    });
    this.queue(() => this.readHead());
    this.queue(() => this.readAll());
  }

  // Reads run one after another, in the order of the writes they follow, so
  // an older answer never overwrites a newer one. (Not named `then`: that
  // would make the list a thenable, and `await list` would give undefined.)
  private queue(step: () => Promise<void>): void {
    this.work = this.work.then(step).catch(() => {
      // A failed read leaves the list as it was; the next write reads the
      // whole store again, since the change missed may be any record.
      this.missedChange = true;
    });
  }

  private async readHead(): Promise<void> {
    const { from, length } = this.headRecords;
    this.head =
      from === "start"
        ? await this.table.limit(length).toArray()
        : (await this.table.reverse().limit(length).toArray()).reverse();
    this.notify();
  }

  private async readAll(): Promise<void> {
    this.missedChange = false;
    this.show(await this.readPaged());
    this.head = undefined;
    this.firstReadDone();
  }

  /**
   * Every record, in key order, a page at a time. A write between two
   * pages is followed by a read of its keys queued after this one, which
   * puts it right.
   */
  private async readPaged(): Promise<T[]> {
    const records: T[] = [];
    for await (const page of pagesOf(this.table, PAGE_MS))
      for (const record of page) records.push(record);
    return records;
  }

  private async readKeys(keys: IndexableType[]): Promise<void> {
    if (!this.records || this.missedChange) return this.readAll();
    if (keys.length === 0) return;
    const found = await this.table.bulkGet(keys as never[]);
    this.show(patched(this.records, keys, found));
  }

  private show(records: T[]): void {
    this.records = records;
    this.notify();
  }

  private notify(): void {
    this.listeners.forEach((listener) => listener());
  }
}

/**
 * Calls `listener` after each committed write to the table, made on this
 * page or on a worker; gives the function that stops it.
 */
export function onWritten(table: { name: string; db: Dexie }, listener: () => void): () => void {
  const part = `idb://${table.db.name}/${table.name}/`;
  const heard = (parts: ObservabilitySet) => {
    if (parts[part]) listener();
  };
  Dexie.on("storagemutated", heard);
  return () => Dexie.on("storagemutated").unsubscribe(heard);
}

/** Whether the list is behind a committed write, for a screen that must not show an older store. */
export function useListBehind(list: LiveList<Keyed>): boolean {
  return useSyncExternalStore(list.subscribe, list.isBehind);
}

/** Whether the list has been read in full, for a screen that counts or sums all of it. */
export function useListComplete(list: LiveList<Keyed>): boolean {
  return useSyncExternalStore(list.subscribe, list.isComplete);
}

/** A screen's live list: re-renders it after every committed write to the store. */
export function useLiveList<T extends Keyed>(list: LiveList<T>): T[] | undefined {
  return useSyncExternalStore(list.subscribe, list.current);
}
