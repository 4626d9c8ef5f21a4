// Every write to "Stocks": the register's add, edit and delete, each with
// its entry in the edit log, and the pieces an invoice takes from an item
// or gives back, which the invoice's own Save logs.
import { db } from "./db";
import { outcome, type Deleted, type Outcome } from "../lib/outcome";
import { importEntry, logWrite, type LogWrite } from "./editLog";
import type { NewStockItem, StockItem } from "./records";
import { readDecimal } from "../lib/values";

/** One register write and its log entry, in one transaction. */
function loggedStockWrite<T>(
  write: () => Promise<{ value: T; log?: Omit<LogWrite, "kind" | "store"> }>,
): Promise<Outcome<T>> {
  return outcome(() =>
    db.transaction("rw", db.Stocks, db.Log, async () => {
      const { value, log } = await write();
      if (log) await logWrite({ kind: "stock", store: "Stocks", ...log });
      return value;
    }),
  );
}

/** Adds the item under a new key, and gives back that key. */
export function addStockItem(item: NewStockItem): Promise<Outcome<number>> {
  return loggedStockWrite(async () => {
    const id = await db.Stocks.add(item);
    return { value: id, log: { action: "add", key: id, after: { ...item, id } } };
  });
}

/**
 * Adds the items of an import from `file`, each the record Add writes, in
 * one transaction with the log's entry for the import; gives their keys.
 */
export function addStockItems(items: NewStockItem[], file: string): Promise<Outcome<number[]>> {
  return outcome(() =>
    db.transaction("rw", db.Stocks, db.Log, async () => {
      const ids = await db.Stocks.bulkAdd(items, { allKeys: true });
      await logWrite(importEntry("Stocks", file, ids, items));
      return ids;
    }),
  );
}

/** Writes the name and quantity into the item with key `id`; a key no item has writes nothing. */
export function updateStockItem(id: number, fields: NewStockItem): Promise<Outcome> {
  return loggedStockWrite(async () => {
    const before = await db.Stocks.get(id);
    if (!before) return { value: undefined };
    await db.Stocks.update(id, fields);
    return {
      value: undefined,
      log: { action: "edit", key: id, before, after: { ...before, ...fields } },
    };
  });
}

/**
 * Deletes the item with key `id` and gives back the record as it was, whole,
 * with the write that puts it back; undefined when no item had that key.
 */
export function deleteStockItem(id: number): Promise<Outcome<Deleted<StockItem> | undefined>> {
  return loggedStockWrite(async () => {
    const record = await db.Stocks.get(id);
    if (!record) return { value: undefined };
    await db.Stocks.delete(id);
    return {
      value: { record, putBack: () => putBackStockItem(record) },
      log: { action: "delete", key: id, before: record },
    };
  });
}

/** Puts a deleted item back whole under its own key. */
function putBackStockItem(item: StockItem): Promise<Outcome> {
  return loggedStockWrite(async () => {
    await db.Stocks.add(item);
    return { value: undefined, log: { action: "put back", key: item.id, after: item } };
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
