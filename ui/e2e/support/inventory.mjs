// The page's "Inventory" database from a Playwright test or benchmark: each
// call runs a helper of inventoryInPage.js in the page, putting that file in
// first where the page's document does not hold it yet. Plain JavaScript so
// that the benchmarks under bench/ use it too; inventory.d.mts types and
// describes each function.
import { readFileSync } from "node:fs";

const HELPERS = readFileSync(new URL("./inventoryInPage.js", import.meta.url), "utf8");

// A document loses the helpers when it goes: each new one is given them again.
export async function addInventoryHelpers(page) {
  if (await page.evaluate(() => typeof globalThis.withInventory !== "function"))
    await page.evaluate(HELPERS);
}

/** Calls the page's helper `name` with a connection to the database and `args`. */
async function inPage(page, name, ...args) {
  await addInventoryHelpers(page);
  return page.evaluate(
    ({ name, args }) => globalThis.withInventory((db) => globalThis[name](db, ...args)),
    { name, args },
  );
}

export function readStore(page, store) {
  return inPage(page, "readStore", store);
}

export function readRecord(page, store, key) {
  return inPage(page, "readRecord", store, key);
}

/** The draft of the invoice left open, kept beside the stores; undefined when there is none. */
export function readDraft(page) {
  return inPage(page, "readRecord", "Draft", "open");
}

export function countRecords(page, store) {
  return inPage(page, "countRecords", store);
}

export async function databaseVersion(page) {
  await addInventoryHelpers(page);
  return page.evaluate(() => globalThis.inventoryVersion());
}

export async function putRecords(page, store, records) {
  await inPage(page, "putRecords", store, records);
}

export async function putInChunks(page, store, records, chunk = 5_000) {
  await addInventoryHelpers(page);
  for (let start = 0; start < records.length; start += chunk)
    await page.evaluate(
      ({ store, json }) =>
        globalThis.withInventory((db) => globalThis.putRecords(db, store, JSON.parse(json))),
      { store, json: JSON.stringify(records.slice(start, start + chunk)) },
    );
}

export async function* storeChunks(page, store, size = 5_000) {
  let after;
  for (;;) {
    const chunk = await inPage(page, "readRecordsAfter", store, after, size);
    if (chunk.length === 0) return;
    yield chunk;
    after = chunk[chunk.length - 1].id;
  }
}

export async function readInChunks(page, store) {
  const records = [];
  for await (const chunk of storeChunks(page, store)) records.push(...chunk);
  return records;
}

export async function holdStores(page, stores) {
  await addInventoryHelpers(page);
  await page.evaluate((stores) => globalThis.holdStores(stores), stores);
}

export async function releaseStores(page) {
  await page.evaluate(() => globalThis.releaseHeldStores());
}
