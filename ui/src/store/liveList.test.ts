import "fake-indexeddb/auto";
import { Dexie, RangeSet, type Collection, type IndexableType } from "dexie";
import { describe, expect, it, vi } from "vitest";
import { changedKeys, LiveList, patched } from "./liveList";

const row = (id: number, name = `r${id}`) => ({ id, name });

describe("keeping a live list in step with the store", () => {
  it.each([
    ["an added record goes in key order", [1, 3], [2], [row(2)], [1, 2, 3]],
    ["an added record past the end", [1, 3], [7], [row(7)], [1, 3, 7]],
    ["into an empty list", [], [1], [row(1)], [1]],
    ["a deleted record leaves", [1, 2, 3], [2], [undefined], [1, 3]],
    ["a key already gone changes nothing", [1, 3], [2], [undefined], [1, 3]],
    ["several at once", [1, 2, 4], [4, 0, 2], [undefined, row(0), row(2)], [0, 1, 2]],
  ])("%s", (_case, ids, keys, found, expected) => {
    const list = ids.map((id) => row(id));
    expect(patched(list, keys, found).map((r) => r.id)).toEqual(expected);
    expect(list.map((r) => r.id)).toEqual(ids);
  });

  it("replaces an updated record in place", () => {
    const list = [row(1), row(2), row(3)];
    expect(patched(list, [2], [row(2, "edited")])).toEqual([row(1), row(2, "edited"), row(3)]);
  });

  it("reads back the keys of a change, or nothing when it names a range", () => {
    expect(changedKeys(new RangeSet().addKeys([5, 3, 4]))).toEqual([3, 4, 5]);
    expect(changedKeys(new RangeSet())).toEqual([]);
    expect(changedKeys(new RangeSet(1, 10))).toBeUndefined();
    expect(changedKeys(new RangeSet().addKey(2).add({ from: 5, to: 9 }))).toBeUndefined();
  });
});

interface Item {
  id: number;
  name: string;
}

let databases = 0;

/**
 * A store of its own, in a database of its own, for one test; its reads can
 * be held back until released, or made to fail once.
 */
async function itemStore(ids: number[]) {
  const db = new Dexie(`live-list-${++databases}`, { cache: "disabled" });
  db.version(1).stores({ Items: "++id" });
  const table = db.table<Item, number>("Items");
  await table.bulkAdd(ids.map((id) => row(id)));
  const held = { toArray: Promise.resolve(), bulkGet: Promise.resolve() };
  const failing = { toArray: false, bulkGet: false };
  const source = {
    name: table.name,
    db,
    limit: (count: number) => table.limit(count),
    reverse: () => table.reverse(),
    // the whole store is read a page at a time, through these
    where: (index: ":id") => {
      const paged = (range: Collection<Item, number>) => ({
        limit: (count: number) => ({
          async toArray() {
            await held.toArray;
            if (failing.toArray)
              throw Object.assign(new Error("read failed"), (failing.toArray = false));
            return range.limit(count).toArray();
          },
        }),
      });
      return {
        above: (key: IndexableType) => paged(table.where(index).above(key)),
        aboveOrEqual: (key: IndexableType) => paged(table.where(index).aboveOrEqual(key)),
      };
    },
    async bulkGet(keys: never[]) {
      await held.bulkGet;
      if (failing.bulkGet) throw Object.assign(new Error("read failed"), (failing.bulkGet = false));
      return table.bulkGet(keys);
    },
  };
  /** Holds back the reads of one kind until the function given back is called. */
  function hold(read: keyof typeof held): () => void {
    let release = () => {};
    held[read] = new Promise((resolve) => (release = resolve));
    return release;
  }
  return { table, source, hold, failing };
}

const ids = (list: LiveList<Item>) => list.current()?.map((item) => item.id);

/** Waits, at most two seconds, for the list to show these keys. */
function shows(list: LiveList<Item>, expected: number[] | undefined) {
  return vi.waitFor(() => expect(ids(list), "the keys the list shows").toEqual(expected), {
    timeout: 2000,
  });
}

describe("a live list of a store", () => {
  it("is undefined until read, shows its first records until the whole store is read", async () => {
    const { source, hold } = await itemStore([5, 1, 3, 2, 4]);
    const release = hold("toArray");
    const list = new LiveList(source, { from: "start", length: 2 });
    expect(list.current()).toBeUndefined();
    list.start();
    await shows(list, [1, 2]);
    release();
    expect((await list.complete()).map((item) => item.id)).toEqual([1, 2, 3, 4, 5]);
    await expect(list.complete()).resolves.toBe(list.current());
  });

  it("shows the last records first for a list read newest first, still in key order", async () => {
    const { source, hold } = await itemStore([1, 2, 3, 4]);
    const release = hold("toArray");
    const list = new LiveList(source, { from: "end", length: 2 });
    list.start();
    await shows(list, [3, 4]);
    release();
    await shows(list, [1, 2, 3, 4]);
  });

  it("follows quick writes in their order, and says it is behind until it shows them", async () => {
    const { table, source, hold } = await itemStore([1, 2, 3]);
    const list = new LiveList(source);
    // the keys shown, each time they change
    const drawn: string[] = [];
    list.subscribe(() => {
      const keys = String(ids(list));
      if (drawn.at(-1) !== keys) drawn.push(keys);
    });
    await list.complete();
    expect(list.isBehind()).toBe(false);

    const release = hold("bulkGet");
    await table.add(row(9));
    await table.delete(2);
    await table.put(row(1, "edited"));
    await vi.waitFor(() => expect(list.isBehind(), "behind the writes").toBe(true), {
      timeout: 2000,
    });
    expect(ids(list)).toEqual([1, 2, 3]);
    release();
    await shows(list, [1, 3, 9]);
    await vi.waitFor(() => expect(list.isBehind(), "caught up").toBe(false), { timeout: 2000 });
    expect(list.current()?.[0]).toEqual(row(1, "edited"));
    // each list shown was the store after one of the writes, in their order
    expect(drawn).toEqual(["1,2,3", "1,2,3,9", "1,3,9"]);
  });

  it("keeps what it shows when a read fails, and reads the whole store at the next write", async () => {
    const { table, source, failing } = await itemStore([1, 2]);
    const list = new LiveList(source);
    await list.complete();

    failing.bulkGet = true;
    await table.add(row(3));
    await vi.waitFor(() => expect(failing.bulkGet, "the failed read").toBe(false), {
      timeout: 2000,
    });
    await vi.waitFor(() => expect(list.isBehind(), "done with the write").toBe(false), {
      timeout: 2000,
    });
    expect(ids(list)).toEqual([1, 2]);
    // the next write brings the one missed as well
    await table.add(row(4));
    await shows(list, [1, 2, 3, 4]);
  });

  it("reads the whole store at the next write when the first full read failed", async () => {
    const { table, source, failing } = await itemStore([1, 2]);
    failing.toArray = true;
    const list = new LiveList(source, { from: "start", length: 1 });
    list.start();
    await shows(list, [1]);
    await table.add(row(3));
    expect((await list.complete()).map((item) => item.id)).toEqual([1, 2, 3]);
  });

  it("reads a store of thousands a page at a time, the writes between pages followed", async () => {
    const all = Array.from({ length: 3_000 }, (_, i) => i + 1);
    const { table, source } = await itemStore(all);
    const list = new LiveList(source);
    list.start();
    // written while the first pages are being read
    await table.delete(2_999);
    await table.put(row(5, "edited"));
    await table.add(row(3_001));
    const expected = [...all.filter((id) => id !== 2_999), 3_001];
    await shows(list, expected);
    expect(list.current()?.[4]).toEqual(row(5, "edited"));
    expect(list.current()).toEqual(await table.toArray());
  });

  it("is no thenable: awaiting it gives the list itself", async () => {
    const { source } = await itemStore([]);
    const list = new LiveList(source);
    expect(await list).toBe(list);
  });
});
