// Pieces leave stock when they are picked into an invoice and come back when
// their line is removed. Each change is relative to the quantity stored at
// that moment, read and written in one transaction, so two changes to the
// same item in quick succession both count.
import { db } from "../store/db";
import { readDecimal } from "../store/values";

/**
 * Adds `pieces` (negative to take them) to the stored quantity of the item
 * with key `id`. Settles once the store has written it; an item that is no
 * longer there is left alone.
 */
export async function changeStock(id: number, pieces: number): Promise<void> {
  if (pieces === 0) return;
  await db.Stocks.update(id, (item) => {
    item.itemQty = readDecimal(item.itemQty) + pieces;
  });
}
