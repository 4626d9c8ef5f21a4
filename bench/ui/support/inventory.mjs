// Straight access to the page's "Inventory" database, for seeding and
// checking benchmarks without going through the screens.

/** How many records the store holds. */
export function countRecords(page, store) {
  return page.evaluate(
    (store) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open("Inventory");
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const request = open.result.transaction(store).objectStore(store).count();
          request.onsuccess = () => {
            open.result.close();
            resolve(request.result);
          };
          request.onerror = () => reject(request.error);
        };
      }),
    store,
  );
}

/** Puts the records into the store, a transaction for each few thousand. */
export async function putRecords(page, store, records) {
  for (let from = 0; from < records.length; from += CHUNK)
    await putChunk(page, store, records.slice(from, from + CHUNK));
}

/** As many records as one call into the page carries. */
const CHUNK = 5_000;

function putChunk(page, store, records) {
  return page.evaluate(
    ({ store, records }) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open("Inventory");
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const transaction = open.result.transaction(store, "readwrite");
          for (const record of records) transaction.objectStore(store).put(record);
          transaction.oncomplete = () => {
            open.result.close();
            resolve();
          };
          transaction.onerror = () => reject(transaction.error);
        };
      }),
    { store, records },
  );
}
