import "fake-indexeddb/auto";
import { beforeEach, describe, expect, it } from "vitest";
import { db } from "./db";
import { addStockItem, changeStock, deleteStockItem, updateStockItem } from "./stocks";

beforeEach(() => db.delete({ disableAutoOpen: false }));

describe("stock writes", () => {
  it("adds, updates and deletes an item, giving back the deleted one whole", async () => {
    expect(await addStockItem({ itemName: "Ring", itemQty: 3 })).toEqual({ ok: true, value: 1 });
    expect(await updateStockItem(1, { itemName: "Ring 22K", itemQty: 4 })).toEqual({
      ok: true,
      value: undefined,
    });
    expect(await deleteStockItem(1)).toEqual({
      ok: true,
      value: { record: { itemName: "Ring 22K", itemQty: 4, id: 1 }, putBack: expect.any(Function) },
    });
    expect(await db.Stocks.count()).toBe(0);
  });

  it("puts a deleted item back under its own key; items added later are numbered above it", async () => {
    await addStockItem({ itemName: "Ring", itemQty: 3 });
    await addStockItem({ itemName: "Chain", itemQty: 1 });
    const deleted = await deleteStockItem(2);
    if (!deleted.ok || !deleted.value) throw new Error("not deleted");
    expect(await deleted.value.putBack()).toEqual({ ok: true, value: undefined });
    expect(await db.Stocks.get(2)).toEqual({ itemName: "Chain", itemQty: 1, id: 2 });
    expect(await addStockItem({ itemName: "Kada", itemQty: 1 })).toEqual({ ok: true, value: 3 });
  });

  it("deletes nothing for a key no item has, and writes nothing on update", async () => {
    expect(await deleteStockItem(7)).toEqual({ ok: true, value: undefined });
    expect(await updateStockItem(7, { itemName: "Ring", itemQty: 1 })).toEqual({
      ok: true,
      value: undefined,
    });
    expect(await db.Stocks.count()).toBe(0);
  });

  it("gives the store's reason when a write fails, and keeps the store as it was", async () => {
    await addStockItem({ itemName: "Ring", itemQty: 3 });
    db.close();
    const failed = { ok: false, reason: expect.stringMatching(/closed/i) };
    expect(await addStockItem({ itemName: "Chain", itemQty: 1 })).toEqual(failed);
    expect(await updateStockItem(1, { itemName: "Chain", itemQty: 1 })).toEqual(failed);
    expect(await deleteStockItem(1)).toEqual(failed);
    expect(await changeStock(1, -1)).toEqual(failed);
    await db.open();
    expect(await db.Stocks.toArray()).toEqual([{ itemName: "Ring", itemQty: 3, id: 1 }]);
  });
});

describe("pieces taken from stock and given back", () => {
  it("counts two quick changes to the same item both", async () => {
    await addStockItem({ itemName: "Ring", itemQty: 2 });
    const [first, second] = await Promise.all([changeStock(1, -5), changeStock(1, 1)]);
    expect([first.ok, second.ok]).toEqual([true, true]);
    expect((await db.Stocks.get(1))?.itemQty).toBe(-2);
  });

  it("reads a quantity restored as text, and writes back a number", async () => {
    await db.Stocks.add({ itemName: "Ring", itemQty: "3" as never, id: 1 });
    await changeStock(1, -1);
    expect((await db.Stocks.get(1))?.itemQty).toBe(2);
  });

  it("leaves alone an item no longer there", async () => {
    expect(await changeStock(9, 2)).toEqual({ ok: true, value: undefined });
    expect(await db.Stocks.count()).toBe(0);
  });
});
