// Reads the Inventory database straight from IndexedDB, as a backup would,
// so tests see stored values in their exact forms.
import type { Page } from "playwright-core";

export type StoreName = "Customers" | "Stocks" | "Invoices";

export function readStore<T = Record<string, unknown>>(page: Page, store: StoreName): Promise<T[]> {
  return page.evaluate(
    (store) =>
      new Promise<T[]>((resolve, reject) => {
        const open = indexedDB.open("Inventory");
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const database = open.result;
          const request = database.transaction(store).objectStore(store).getAll();
          request.onsuccess = () => {
            database.close();
            resolve(request.result as T[]);
          };
          request.onerror = () => reject(request.error);
        };
      }),
    store,
  );
}

export function databaseVersion(page: Page): Promise<number> {
  return page.evaluate(async () => {
    const found = (await indexedDB.databases()).find((d) => d.name === "Inventory");
    return found?.version ?? 0;
  });
}

/** Writes records straight into a store, each under its own `id`, as a restore does. */
export function putRecords(page: Page, store: StoreName, records: object[]): Promise<void> {
  return page.evaluate(
    ({ store, records }) =>
      new Promise<void>((resolve, reject) => {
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
    { store, records },
  );
}
