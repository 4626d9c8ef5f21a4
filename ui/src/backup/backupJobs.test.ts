import "fake-indexeddb/auto";
import { beforeEach, describe, expect, it } from "vitest";
import { db } from "../store/db";
import { GIVEN_UP } from "../store/restore";
import { BackupJobs, type JobContext } from "./backupJobs";
import type { Progress } from "./workProgress";

beforeEach(() => db.delete({ disableAutoOpen: false }));

const items = (count: number) =>
  Array.from({ length: count }, (_, i) => ({ itemName: `Ring ${i}`, itemQty: i % 7, id: i + 1 }));

/** A context whose progress is kept, reading `listed` as the host's backups. */
function context(listed: Record<string, string[]> = {}) {
  const told: Progress[] = [];
  const giveUp = new AbortController();
  const given: JobContext = {
    progress: (progress) => told.push(progress),
    signal: giveUp.signal,
    async *listedText(name) {
      yield* listed[name];
    },
  };
  return { told, giveUp, given, steps: () => [...new Set(told.map((p) => p.step))] };
}

/** A whole-shop backup's text of `stocks`, cut into pieces of `size` characters. */
function shopPieces(stocks: object[], size: number): string[] {
  const header = {
    format: "varnello-shop",
    version: 1,
    program: "1.0.2",
    made: "2026-12-16T06:30:00.000Z",
    counts: { Stocks: stocks.length, Customers: 0, Invoices: 0 },
    settings: { shopName: "Asha" },
  };
  const lines = stocks.map((record) => JSON.stringify(record)).join(",\n");
  const text = `${JSON.stringify(header).slice(0, -1)},\n"Stocks":[\n${lines}\n],\n"Customers":[\n],\n"Invoices":[\n]}\n`;
  const pieces = [];
  for (let at = 0; at < text.length; at += size) pieces.push(text.slice(at, at + size));
  return pieces;
}

describe("a store's file restored on the worker", () => {
  it("reads, checks and stores the file step by step, as the page read it before", async () => {
    const records = items(3_000);
    const file = new File([JSON.stringify(records)], "Stocks-WedDec162026.json");
    const jobs = new BackupJobs();
    const { given, steps } = context();
    expect(await jobs.run({ kind: "readStoreFile", file }, given)).toEqual({
      name: file.name,
      count: 3_000,
    });
    expect(await jobs.run({ kind: "checkStoreFile", store: "Stocks" }, given)).toEqual({
      count: 3_000,
    });
    expect(await jobs.run({ kind: "writeStoreFile", store: "Stocks" }, given)).toEqual({
      ok: true,
      value: undefined,
    });
    expect(await db.Stocks.toArray()).toEqual(records);
    expect(steps()).toEqual([
      "Reading the file",
      "Reading the records",
      "Checking the records",
      "Storing the records",
    ]);
    // the file is let go once written: uploading it again means choosing it again
    expect(await jobs.run({ kind: "writeStoreFile", store: "Stocks" }, given)).toEqual({
      ok: false,
      reason: "No file has been checked.",
    });
  });

  it("says why a file cannot go into the store, and writes nothing", async () => {
    const jobs = new BackupJobs();
    const { given } = context();
    const file = new File(['[{"itemName":"Ring","itemQty":1}'], "Stocks-x.json");
    expect(await jobs.run({ kind: "readStoreFile", file }, given)).toEqual({
      name: file.name,
      unreadable: expect.stringContaining("This file is not a complete backup file."),
    });
    expect(await jobs.run({ kind: "checkStoreFile", store: "Stocks" }, given)).toEqual({
      refused: expect.stringContaining("not valid JSON"),
    });
    expect(await db.Stocks.count()).toBe(0);
  });
});

describe("a store's backup file made on the worker", () => {
  it("is the store's whole list as compact JSON, however many pages it is read in", async () => {
    const records = [
      {
        customerDetails: { name: "सीता ज्वैलर्स ₹", p_no: "0987" },
        cash: { jama: "125.000", baki: 0 },
        fine: { jama: "", baki: 12.5 },
        date: "07/12/2023, 3:04:05 pm",
        id: 1,
      },
      ...Array.from({ length: 4_000 }, (_, i) => ({
        customerDetails: { name: `c${i}`, p_no: String(i) },
        id: i + 2,
        odd: [null, true, { nested: "x" }],
      })),
    ];
    await db.Customers.bulkAdd(records as never[]);
    const { given, told } = context();
    const made = await new BackupJobs().run({ kind: "storeFile", store: "Customers" }, given);
    expect(made.count).toBe(4_001);
    const text = await made.file.text();
    expect(
      text.startsWith(
        '[{"customerDetails":{"name":"सीता ज्वैलर्स ₹","p_no":"0987"},"cash":{"jama":"125.000","baki":0},"fine":{"jama":"","baki":12.5},"date":"07/12/2023, 3:04:05 pm","id":1},{"customerDetails":{"name":"c0","p_no":"0"},"id":2,"odd":[null,true,{"nested":"x"}]},',
      ),
    ).toBe(true);
    expect(text).toBe(JSON.stringify(await db.Customers.toArray()));
    expect(told.length).toBeGreaterThan(2);
    expect(told.at(-1)).toEqual({
      step: "Preparing the file",
      done: 4_001,
      total: 4_001,
      unit: "records",
    });
  });

  it("is an empty list for an empty store", async () => {
    const made = await new BackupJobs().run(
      { kind: "storeFile", store: "Invoices" },
      context().given,
    );
    expect([await made.file.text(), made.count, made.file.type]).toEqual([
      "[]",
      0,
      "text/json;charset=utf-8",
    ]);
  });
});

describe("a whole-shop backup restored on the worker", () => {
  it("reads a listed backup in the host's pieces, plans, and restores it whole", async () => {
    const stocks = items(2_500);
    await db.Stocks.bulkAdd(items(3).map((item) => ({ ...item, itemName: "old" })));
    const pieces = shopPieces(stocks, 7_777);
    const jobs = new BackupJobs();
    const { given, told } = context({ "varnello-1.json.gz": pieces });
    const source = { listed: "varnello-1.json.gz" };
    const planned = await jobs.run({ kind: "planShop", source }, given);
    expect(planned.ok && planned.value.plan.Stocks).toEqual({
      inFile: 2_500,
      now: 3,
      replaced: 3,
      added: 2_497,
    });
    expect(told.at(-1)).toEqual({
      step: "Reading the backup",
      done: 2_500,
      total: 2_500,
      unit: "records",
    });
    expect(await jobs.run({ kind: "restoreShop", source, mode: "replace" }, given)).toEqual({
      ok: true,
      value: {
        counts: {
          Stocks: 2_500,
          Customers: 0,
          Invoices: 0,
          Entries: 0,
          Counters: 0,
          Log: 0,
          logAdded: 0,
        },
        settings: { shopName: "Asha" },
      },
    });
    expect(await db.Stocks.toArray()).toEqual(stocks);
  });

  it("writes nothing when cancelled while it restores", async () => {
    await db.Stocks.bulkAdd(items(3));
    const jobs = new BackupJobs();
    const { given, giveUp } = context({ shop: shopPieces(items(2_500), 20_000) });
    const progress = given.progress;
    given.progress = (told) => {
      progress(told);
      if (told.done > 0) giveUp.abort();
    };
    const source = { listed: "shop" };
    expect(await jobs.run({ kind: "restoreShop", source, mode: "replace" }, given)).toEqual({
      ok: false,
      reason: GIVEN_UP,
    });
    expect(await db.Stocks.toArray()).toEqual(items(3));
  });
});
