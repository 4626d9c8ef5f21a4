// Every write to "Stocks": the register's add, edit and delete, and the
// pieces an invoice takes from an item or gives back.
import { db } from "./db";
import { outcome, type Deleted, type Outcome } from "../lib/outcome";
import type { NewStockItem, StockItem } from "./records";
import { readDecimal } from "../lib/values";

/** Adds the item under a new key, and gives back that key. */
export function addStockItem(item: NewStockItem): Promise<Outcome<number>> {
  return outcome(() => db.Stocks.add(item));
}

/** Adds the items of an import, each the record Add writes, in one transaction; gives their keys. */
export function addStockItems(items: NewStockItem[]): Promise<Outcome<number[]>> {
  return outcome(() =>
    db.transaction("rw", db.Stocks, () => db.Stocks.bulkAdd(items, { allKeys: true })),
  );
}

/** Writes the name and quantity into the item with key `id`; a key no item has writes nothing. */
export function updateStockItem(id: number, fields: NewStockItem): Promise<Outcome> {
  return outcome(async () => {
    await db.Stocks.update(id, fields);
  });
}

/**
 * Deletes the item with key `id` and gives back the record as it was, whole,
 * with the write that puts it back; undefined when no item had that key.
 */
export function deleteStockItem(id: number): Promise<Outcome<Deleted<StockItem> | undefined>> {
  return outcome(() =>
    db.transaction("rw", db.Stocks, async () => {
      const record = await db.Stocks.get(id);
      if (record) await db.Stocks.delete(id);
      return record && { record, putBack: () => putBackStockItem(record) };
    }),
  );
}

/** Puts a deleted item back whole under its own key. */
function putBackStockItem(item: StockItem): Promise<Outcome> {
  return outcome(async () => {
    await db.Stocks.add(item);
  });
}

/**
 * Adds `pieces` (negative to take them) to the stored quantity of the item
 * with key `id`; an item that is no longer there is left alone. The change
 * is relative to the quantity stored at that moment, read and written in one
 * transaction, so two changes to the same item in quick succession both count.
 */
export function changeStock(id: number, pieces: number): Promise<Outcome> {
  return outcome(() => addPieces(id, pieces));
}

/**
 * changeStock's write, within the caller's transaction when there is one
 * (it holds "Stocks"), so that another write can go with it.
 */
export async function addPieces(id: number, pieces: number): Promise<void> {
  if (pieces === 0) return;
  await db.Stocks.update(id, (item) => {
    item.itemQty = readDecimal(item.itemQty) + pieces;
  });
}
