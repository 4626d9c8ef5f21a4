// The page's "Inventory" database reached straight through IndexedDB, as a
// backup reads it, so that checks see stored values in their exact forms and
// seeding skips the screens. This one file serves every driver of the page:
//   - the browser tests under ui/e2e and the benchmarks under bench/ui, through
//     inventory.mjs beside it, which evaluates this file in the page;
//   - the window tests (host/tests/window) and the register benchmark
//     (bench/host/registers/run), which put it in front of the script the test
//     build runs in the page, as the body of an async function.
// It lives beside the browser tests because the database is the page's.
// So that it works both ways it holds function declarations only, with no
// imports, exports or top-level bindings that could be declared twice.

/**
 * A connection to the page's database, once the page has made it (it does so
 * as it starts), waiting `waitMs` at the most for that.
 */
async function openInventory(waitMs = 20000) {
  const end = performance.now() + waitMs;
  while (!(await indexedDB.databases()).some((found) => found.name === "Inventory")) {
    if (performance.now() > end)
      throw new Error(`the page made no Inventory database within ${waitMs} ms`);
    await new Promise((done) => setTimeout(done, 20));
  }
  return new Promise((resolve, reject) => {
    const opening = indexedDB.open("Inventory");
    opening.onsuccess = () => resolve(opening.result);
    opening.onerror = () => reject(new Error(`Inventory does not open: ${opening.error}`));
    opening.onblocked = () => reject(new Error("Inventory is blocked"));
  });
}

/** Runs `work` with a connection to the database, and closes it however `work` ends. */
async function withInventory(work) {
  const db = await openInventory();
  try {
    return await work(db);
  } finally {
    db.close();
  }
}

/** The version the page's schema has brought the database to, 0 while there is none. */
async function inventoryVersion() {
  const found = (await indexedDB.databases()).find((d) => d.name === "Inventory");
  return found?.version ?? 0;
}

/** The result of one read of a store. */
function inventoryResult(request) {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

/** Every record of the store, in key order. */
function readStore(db, store) {
  return inventoryResult(db.transaction(store).objectStore(store).getAll());
}

/** The records after the key `after` (from the first when undefined), `size` at the most. */
function readRecordsAfter(db, store, after, size) {
  const range = after === undefined ? undefined : IDBKeyRange.lowerBound(after, true);
  return inventoryResult(db.transaction(store).objectStore(store).getAll(range, size));
}

/** The record under `key`, or undefined. */
function readRecord(db, store, key) {
  return inventoryResult(db.transaction(store).objectStore(store).get(key));
}

function countRecords(db, store) {
  return inventoryResult(db.transaction(store).objectStore(store).count());
}

/**
 * Puts the records into the store in one transaction, as a restore does:
 * each under its own `id`, or under the next key where it has none.
 */
function putRecords(db, store, records) {
  return inventoryWrite(db, store, (objects) => {
    for (const record of records) objects.put(record);
  });
}

function clearStore(db, store) {
  return inventoryWrite(db, store, (objects) => objects.clear());
}

/** Runs `write` on the store in a transaction of its own; settles once that has committed. */
function inventoryWrite(db, store, write) {
  return new Promise((resolve, reject) => {
    const transaction = db.transaction(store, "readwrite");
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error);
    transaction.onabort = () => reject(transaction.error ?? new Error(`writing ${store} aborted`));
    try {
      write(transaction.objectStore(store));
    } catch (error) {
      // a refused record (a key of no kind IndexedDB takes) leaves nothing written
      transaction.abort();
      throw error;
    }
  });
}

/**
 * Holds the stores in a write transaction of the caller's own until
 * releaseHeldStores() is called: the page's writes to them wait meanwhile,
 * so that a test sees a long write under way at any size. Settles once the
 * stores are held.
 */
async function holdStores(stores) {
  const db = await openInventory();
  const transaction = db.transaction(stores, "readwrite");
  const store = transaction.objectStore(stores[0]);
  let held = true;
  globalThis.releaseHeldStores = () => {
    held = false;
  };
  transaction.oncomplete = () => db.close();
  // a transaction with a request always pending stays open
  const keepOpen = () => {
    if (held) store.count().onsuccess = keepOpen;
  };
  await new Promise((resolve) => {
    store.count().onsuccess = () => {
      resolve();
      keepOpen();
    };
  });
}
