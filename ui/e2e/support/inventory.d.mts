// The types of inventory.mjs: the page's database from a Playwright test.
import type { Page } from "playwright-core";

export type StoreName = "Customers" | "Stocks" | "Invoices";
/** Every store of the database that holds the shop's books: the three and those beside them. */
export type BooksStore = StoreName | "Entries" | "Log" | "Counters";
/** A record's key, of the kinds the stores use. */
export type Key = number | string;

/** Puts the helpers of inventoryInPage.js into the page, for page.evaluate of one's own. */
export declare function addInventoryHelpers(page: Page): Promise<void>;

/** Every record of the store, in key order. */
export declare function readStore<T = Record<string, unknown>>(
  page: Page,
  store: BooksStore,
): Promise<T[]>;

export declare function readRecord<T = Record<string, unknown>>(
  page: Page,
  store: StoreName,
  key: Key,
): Promise<T | undefined>;

/** The draft of the open invoice: its customer, its lines each under its key, and its payments. */
export interface Draft {
  customer: { customerDetails?: { name?: string } };
  lines: { key: number; line: Record<string, unknown> }[];
  payments?: { payFine: number; bhaw: number; payCash: number };
}

/** The draft of the invoice left open, kept beside the stores; undefined when there is none. */
export declare function readDraft(page: Page): Promise<Draft | undefined>;

export declare function countRecords(page: Page, store: BooksStore): Promise<number>;

/** The version the page's schema has brought the database to, 0 while there is none. */
export declare function databaseVersion(page: Page): Promise<number>;

/** Writes records straight into a store in one transaction, each under its own `id`, as a restore does. */
export declare function putRecords(page: Page, store: BooksStore, records: object[]): Promise<void>;

/**
 * Writes the records `chunk` at a time, each chunk in a transaction of its
 * own. They cross to the page as JSON text, which is many times quicker
 * than as objects, so they must be JSON's values (no undefined, NaN or
 * dates), as every record of a backup file is.
 */
export declare function putInChunks(
  page: Page,
  store: StoreName,
  records: object[],
  chunk?: number,
): Promise<void>;

/**
 * The store's records in key order, `size` at a time, so that a store of
 * hundreds of megabytes never crosses to the test in one piece. The key is
 * each record's `id`.
 */
export declare function storeChunks<T extends { id: Key }>(
  page: Page,
  store: StoreName,
  size?: number,
): AsyncGenerator<T[]>;

/** The whole store, read in chunks. */
export declare function readInChunks<T extends { id: Key }>(
  page: Page,
  store: StoreName,
): Promise<T[]>;

/**
 * Holds the stores in a write transaction of the test's own until
 * releaseStores: the page's writes to them wait, so that a test sees a long
 * write under way, and acts during it, at any size.
 */
export declare function holdStores(page: Page, stores: StoreName[]): Promise<void>;

/** Lets go of the stores holdStores holds. */
export declare function releaseStores(page: Page): Promise<void>;
