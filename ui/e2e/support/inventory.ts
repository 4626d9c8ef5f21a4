// Reads the Inventory database straight from IndexedDB, as a backup would,
// so tests see stored values in their exact forms.
import type { Page } from "playwright-core";

export type StoreName = "Customers" | "Stocks" | "Invoices";

export function readStore<T = Record<string, unknown>>(page: Page, store: StoreName): Promise<T[]> {
  return query(page, store, { after: undefined }) as Promise<T[]>;
}

export function databaseVersion(page: Page): Promise<number> {
  return page.evaluate(async () => {
    const found = (await indexedDB.databases()).find((d) => d.name === "Inventory");
    return found?.version ?? 0;
  });
}

/** Writes records straight into a store, each under its own `id`, as a restore does. */
export function putRecords(page: Page, store: StoreName, records: object[]): Promise<void> {
  return writeRecords(page, store, { records });
}

/**
 * Writes the records `chunk` at a time, each chunk in a transaction of its
 * own. They cross to the page as JSON text, which is many times quicker
 * than as objects, so they must be JSON's values (no undefined, NaN or
 * dates), as every record of a backup file is.
 */
export async function putInChunks(
  page: Page,
  store: StoreName,
  records: object[],
  chunk = 5_000,
): Promise<void> {
  for (let start = 0; start < records.length; start += chunk)
    await writeRecords(page, store, { json: JSON.stringify(records.slice(start, start + chunk)) });
}

/** Puts the records, given as they are or as JSON text, in one transaction. */
function writeRecords(
  page: Page,
  store: StoreName,
  given: { records: object[] } | { json: string },
): Promise<void> {
  return page.evaluate(
    ({ store, given }) =>
      new Promise<void>((resolve, reject) => {
        const records: object[] = "json" in given ? JSON.parse(given.json) : given.records;
        const open = indexedDB.open("Inventory");
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const database = open.result;
          const transaction = database.transaction(store, "readwrite");
          for (const record of records) transaction.objectStore(store).put(record);
          transaction.oncomplete = () => {
            database.close();
            resolve();
          };
          transaction.onerror = () => reject(transaction.error);
        };
      }),
    { store, given },
  );
}

/** A record's key, of the kinds the stores use. */
type Key = number | string;

/**
 * One read of a store: its record count, the record under a key, or the
 * records after a key (from the first when undefined), `size` at the most.
 */
type Query = { count: true } | { key: Key } | { after: Key | undefined; size?: number };

function query(page: Page, store: StoreName, what: Query): Promise<unknown> {
  return page.evaluate(
    ({ store, what }) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open("Inventory");
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const database = open.result;
          const records = database.transaction(store).objectStore(store);
          const request =
            "count" in what
              ? records.count()
              : "key" in what
                ? records.get(what.key)
                : records.getAll(
                    what.after === undefined ? undefined : IDBKeyRange.lowerBound(what.after, true),
                    what.size,
                  );
          request.onsuccess = () => {
            database.close();
            resolve(request.result);
          };
          request.onerror = () => reject(request.error);
        };
      }),
    { store, what },
  );
}

export function countRecords(page: Page, store: StoreName): Promise<number> {
  return query(page, store, { count: true }) as Promise<number>;
}

export function readRecord<T = Record<string, unknown>>(
  page: Page,
  store: StoreName,
  key: Key,
): Promise<T | undefined> {
  return query(page, store, { key }) as Promise<T | undefined>;
}

/**
 * The store's records in key order, `size` at a time, so that a store of
 * hundreds of megabytes never crosses to the test in one piece. The key is
 * each record's `id`.
 */
export async function* storeChunks<T extends { id: Key }>(
  page: Page,
  store: StoreName,
  size = 5_000,
): AsyncGenerator<T[]> {
  let after: Key | undefined;
  for (;;) {
    const chunk = (await query(page, store, { after, size })) as T[];
    if (chunk.length === 0) return;
    yield chunk;
    after = chunk[chunk.length - 1].id;
  }
}

/** The whole store, read in chunks. */
export async function readInChunks<T extends { id: Key }>(
  page: Page,
  store: StoreName,
): Promise<T[]> {
  const records: T[] = [];
  for await (const chunk of storeChunks<T>(page, store)) records.push(...chunk);
  return records;
}
