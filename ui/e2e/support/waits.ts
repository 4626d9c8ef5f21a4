// How long the browser tests wait, and for what. Every bound is what its
// step needs on a loaded two-core machine: measured with `stress-ng --cpu 2`
// running beside `npm run e2e` (the page, Chromium and the tests then get
// about half of two cores), times MARGIN for a machine busier still, such as
// one running another browser's tests as well. A wait that runs out says
// what it waited for.

/** How much slower than in the measurements below a busy machine may be. */
const MARGIN = 4;

/**
 * A step on a screen: a click, a keystroke, a page load, or a write of a few
 * records, until the screen shows what follows (a dialog, a row, a message,
 * the next screen). The slowest under load took 1.6 s (Save in a form, the
 * register's next read included); this is about MARGIN times that, rounded
 * up. Playwright's waits take it as the context's default (browser.ts),
 * expect.poll as the config's (vitest.e2e.config.ts).
 */
export const STEP_MS = 10_000;

/**
 * A test of such steps, setting up and seeding included: the longest took
 * 6.3 s under load; ten times that lets each step's own bound report first.
 */
export const TEST_MS = 60_000;

/**
 * Milliseconds a record took under load, for the work the page does over a
 * whole store. The figures are of the heaviest records the tests use.
 */
const PER_RECORD_MS = {
  /** From UPLOAD until the page says the file is stored: 50,000 customers, each phone checked, in 5.4 s. */
  restore: 0.11,
  /** After a restore, until Download offers the file of the new store: 20,000 stock items in 0.3 s. */
  download: 0.015,
  /** The whole store read back through inventory.mjs: 50,000 customers in 37 s. */
  read: 0.74,
};

function bulkMs(work: keyof typeof PER_RECORD_MS, records: number): number {
  return Math.ceil(STEP_MS + MARGIN * PER_RECORD_MS[work] * records);
}

/** A restore of `records` records, from UPLOAD to the page's message. */
export const restoreMs = (records: number) => bulkMs("restore", records);

/** After a restore of `records` records, until Download offers the new file. */
export const downloadMs = (records: number) => bulkMs("download", records);

/** Reading a store of `records` records back in full. */
export const readMs = (records: number) => bulkMs("read", records);

/** expect.poll's options for waiting at most `ms` for `what`, which its failure names. */
export function within(ms: number, what: string): { timeout: number; message: string } {
  return { timeout: ms, message: `waited ${(ms / 1000).toFixed(0)} s for ${what}` };
}

/**
 * Waits for `wait`; where it runs out (as page.waitForFunction does, without
 * naming what it looked for), the error says what it waited for.
 */
export async function waitingFor<T>(what: string, wait: Promise<T>): Promise<T> {
  try {
    return await wait;
  } catch (error) {
    throw new Error(`waited in vain for ${what}`, { cause: error });
  }
}
