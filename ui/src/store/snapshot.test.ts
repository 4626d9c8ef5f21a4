import "fake-indexeddb/auto";
import { Dexie } from "dexie";
import { beforeEach, describe, expect, it } from "vitest";
import { addCustomer, deleteCustomer, updateCustomer } from "./customers";
import { db } from "./db";
import { saveInvoice } from "./invoices";
import type { CustomerRecord, StoreName } from "./records";
import { formCustomer, sampleSnapshot } from "../../fixtures/sampleInvoice";
import { takeSnapshot, type Snapshot } from "./snapshot";
import { addStockItem, changeStock, deleteStockItem } from "./stocks";

beforeEach(() => db.delete({ disableAutoOpen: false }));

async function snapshot(): Promise<Snapshot> {
  await db.open();
  return takeSnapshot(db.backendDB());
}

/** Reads the store `size` records a part, doing `between[i]` after part i. */
async function readAll(
  taken: Snapshot,
  store: StoreName,
  size: number,
  between: (() => Promise<unknown>)[] = [],
) {
  const parts: unknown[][] = [];
  for await (const part of taken.records(store, size)) {
    parts.push(part);
    await between[parts.length - 1]?.();
  }
  return parts;
}

const items = (count: number) =>
  Array.from({ length: count }, (_, i) => ({ itemName: `Item ${i + 1}`, itemQty: i, id: i + 1 }));

describe("a snapshot of the shop", () => {
  it("reads every store in key order, a part at a time, with the counts at its moment", async () => {
    await db.Stocks.bulkAdd(items(5));
    const taken = await snapshot();
    expect(taken.counts).toEqual({
      Stocks: 5,
      Customers: 0,
      Invoices: 0,
      Entries: 0,
      Counters: 0,
      Log: 0,
    });
    const parts = await readAll(taken, "Stocks", 2);
    expect(parts.map((part) => part.length)).toEqual([2, 2, 1]);
    expect(parts.flat()).toEqual(items(5));
    expect(await readAll(taken, "Customers", 2)).toEqual([]);
    taken.close();
  });

  it("holds the shop as it was at its moment, whatever is written while it is read", async () => {
    // parts of two, three asked for ahead: the writes fall beyond them
    await db.Stocks.bulkAdd(items(20));
    const before = await db.Stocks.toArray();
    let deleted: unknown;
    const taken = await snapshot();
    const parts = await readAll(taken, "Stocks", 2, [
      async () => {
        // a record already read, one not read yet, a deleted one, and a new one
        await changeStock(1, 5);
        await changeStock(12, -3);
        deleted = await deleteStockItem(15);
        await addStockItem({ itemName: "New", itemQty: 1 });
      },
      async () => {
        // the deleted record put back whole, and changed again
        await db.Stocks.add((deleted as { value: { record: never } }).value.record);
        await changeStock(15, 1);
        await changeStock(20, 1);
      },
    ]);
    taken.close();
    expect(parts.flat()).toEqual(before);
    // and the writes are all there
    const after = await db.Stocks.toArray();
    expect([1, 12, 15, 20, 21].map((id) => after.find((item) => item.id === id)?.itemQty)).toEqual([
      5, 8, 15, 20, 1,
    ]);
  });

  it("keeps a customer and its saved invoice together: both as they were, or both as saved", async () => {
    for (let i = 1; i <= 6; i++) await addCustomer(formCustomer(`C${i}`, String(100 + i)));
    const before = (await db.Customers.toArray()) as CustomerRecord[];
    const taken = await snapshot();
    // parts of one, three asked for ahead: the fifth and sixth are not read yet
    const customers = await readAll(taken, "Customers", 1, [
      async () => {
        await saveInvoice(before[5], sampleSnapshot());
        await updateCustomer(5, { ...formCustomer("C5 renamed", "105") });
        await deleteCustomer(1);
      },
    ]);
    const invoices = await readAll(taken, "Invoices", 10);
    taken.close();
    expect(customers.flat()).toEqual(before);
    expect((await db.Customers.get(6))?.invoices).toHaveLength(1);
    expect(invoices).toEqual([]);
    expect(await db.Invoices.count()).toBe(1);
  });

  it("holds the writes made before its moment, and keeps nothing once closed", async () => {
    await db.Stocks.bulkAdd(items(3));
    await changeStock(2, 10);
    const taken = await snapshot();
    taken.close();
    await changeStock(3, 10);
    const parts = await readAll(taken, "Stocks", 10);
    expect(parts.flat().map((item) => (item as { itemQty: number }).itemQty)).toEqual([0, 11, 12]);
  });

  it("holds what a transaction begun before its moment writes after it", async () => {
    await db.Stocks.bulkAdd(items(3));
    let release = () => {};
    const gate = new Promise<void>((resolve) => (release = resolve));
    const writing = db.transaction("rw", db.Stocks, async () => {
      await db.Stocks.get(1);
      await Dexie.waitFor(gate);
      await db.Stocks.update(2, { itemQty: 99 });
    });
    await new Promise((resolve) => setTimeout(resolve, 20));
    const taking = snapshot();
    release();
    await writing;
    const taken = await taking;
    const parts = await readAll(taken, "Stocks", 10);
    taken.close();
    expect(parts.flat().map((item) => (item as { itemQty: number }).itemQty)).toEqual([0, 99, 2]);
  });

  it("cannot be made whole once a store is cleared while it is read", async () => {
    await db.Stocks.bulkAdd(items(4));
    const taken = await snapshot();
    await expect(readAll(taken, "Stocks", 2, [() => db.Stocks.clear()])).rejects.toThrow(
      "Stocks was cleared while the backup was being made",
    );
    taken.close();
  });
});
