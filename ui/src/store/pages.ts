// A whole store read a page of records at a time, each page sized to take
// about a given time: the thread that reads makes every record it is given,
// and 100,000 invoices read at once held it for over a second. Each page is
// its own transaction, so a read of any length never holds up a write; a
// reader that must see one moment of the store follows the writes between
// pages (as a live list does) or starts again after them.
import { Dexie, type IndexableType } from "dexie";

type Limited<T> = { limit(count: number): { toArray(): Promise<T[]> } };

/** What a paged read needs of a Dexie table. */
export interface Paged<T> {
  where(index: ":id"): {
    above(key: IndexableType): Limited<T>;
    aboveOrEqual(key: IndexableType): Limited<T>;
  };
}

/** The first page's size, before the records' size is known, and the bounds of any page's. */
const FIRST_PAGE = 200;
const SMALLEST_PAGE = 20;
const LARGEST_PAGE = 5_000;

/** The store's records in key order, a page of about `pageMs` milliseconds' reading at a time. */
export async function* pagesOf<T extends { id: IndexableType }>(
  table: Paged<T>,
  pageMs: number,
): AsyncGenerator<T[]> {
  let size = FIRST_PAGE;
  let last: T | undefined;
  const keys = table.where(":id");
  for (;;) {
    const start = performance.now();
    const page = await (last ? keys.above(last.id) : keys.aboveOrEqual(Dexie.minKey))
      .limit(size)
      .toArray();
    if (page.length > 0) yield page;
    if (page.length < size) return;
    last = page[page.length - 1];
    const took = Math.max(1, performance.now() - start);
    size = Math.round(Math.min(LARGEST_PAGE, Math.max(SMALLEST_PAGE, (size * pageMs) / took)));
  }
}
