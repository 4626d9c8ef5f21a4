import "fake-indexeddb/auto";
import { beforeEach, describe, expect, it } from "vitest";
import { db } from "./db";
import { logWrite } from "./editLog";
import type { CounterRecord } from "./records";
import { CHAIN_START, checkEntries } from "./logChain";
import type { StoreName } from "./records";
import { planShopRestore, restoreShop, type RecordPart } from "./shop";
import { summaryOf } from "./summaries";

beforeEach(() => db.delete({ disableAutoOpen: false }));

const customer = (id: number | undefined, p_no: string, extra = {}) => ({
  customerDetails: { name: `c${id}`, p_no },
  cash: { jama: "12.500", baki: 0 },
  fine: { jama: 0, baki: "" },
  date: "07/12/2023, 3:04:05 pm",
  ...(id === undefined ? {} : { id }),
  ...extra,
});
const item = (id: number, itemQty: number | string = 1) => ({ itemName: `i${id}`, itemQty, id });
const invoice = (id: number) => ({ Invoice: { invoice: { payFine: 0 }, date: "x" }, id });

/** The records as a backup gives them, `size` a part. */
async function* parts(shop: Partial<Record<StoreName, object[]>>, size = 2) {
  for (const [store, records] of Object.entries(shop))
    for (let at = 0; at < records.length; at += size)
      yield { store, records: records.slice(at, at + size), first: at + 1 } as RecordPart;
}

async function seed() {
  await db.Stocks.bulkAdd([item(1), item(2)] as never[]);
  await db.Customers.bulkAdd([customer(1, "111"), customer(2, "222")] as never[]);
  await db.Summaries.bulkAdd([customer(1, "111"), customer(2, "222")].map(summaryOf as never));
  await db.Invoices.bulkAdd([invoice(1)] as never[]);
}

async function everything() {
  return {
    Stocks: await db.Stocks.toArray(),
    Customers: await db.Customers.toArray(),
    Invoices: await db.Invoices.toArray(),
    Summaries: await db.Summaries.toArray(),
  };
}

const file = {
  Stocks: [item(2, "5"), item(7)],
  Customers: [
    customer(2, "222", { invoices: [{ invoice: {}, date: "y" }] }),
    customer(5, "555"),
    customer(6, "666"),
  ],
  Invoices: [invoice(3)],
};

describe("restoring the whole shop", () => {
  it("writes nothing when given up, however far it had come", async () => {
    await seed();
    const before = await everything();
    const giveUp = new AbortController();
    async function* givenUpAfterTwo() {
      let given = 0;
      for await (const part of parts(file, 1)) {
        if (++given === 3) giveUp.abort();
        yield part;
      }
    }
    expect(await restoreShop("replace", givenUpAfterTwo(), { signal: giveUp.signal })).toEqual({
      ok: false,
      reason: "The restore was cancelled: nothing was written.",
    });
    expect(await everything()).toEqual(before);
  });

  it("makes the stores exactly the backup's records on replace, summaries with them", async () => {
    await seed();
    expect(await restoreShop("replace", parts(file))).toEqual({
      ok: true,
      value: { Stocks: 2, Customers: 3, Invoices: 1, Entries: 0, Counters: 0, Log: 0, logAdded: 0 },
    });
    const after = await everything();
    expect(after).toEqual({ ...file, Summaries: file.Customers.map(summaryOf as never) });
    expect(JSON.stringify(after.Customers)).toBe(JSON.stringify(file.Customers));
  });

  it("never shortens the log or takes the number series back, and logs itself naming the file", async () => {
    await seed();
    await db.transaction("rw", db.Log, db.Counters, async () => {
      await logWrite({ kind: "stock", action: "add", store: "Stocks", key: 1 });
      await db.Counters.put({ id: "invoice", year: "26-27", last: 41 } as CounterRecord);
    });
    await restoreShop("replace", parts(file), { file: "Shop-2026-06-01.varnello" });
    const log = await db.Log.toArray();
    expect(log.map((entry) => entry.action)).toEqual(["add", "restore"]);
    expect(log[1]).toMatchObject({
      kind: "restore",
      after: { file: "Shop-2026-06-01.varnello", mode: "replace", records: { Invoices: 1 } },
    });
    expect("point" in checkEntries(CHAIN_START, log)).toBe(true);
    expect(await db.Counters.get("invoice")).toMatchObject({ last: 41 });
  });

  it("puts each record under its key on merge, keeping the records the backup lacks", async () => {
    await seed();
    const before = await everything();
    expect((await restoreShop("merge", parts(file))).ok).toBe(true);
    const after = await everything();
    expect(after.Stocks).toEqual([before.Stocks[0], ...file.Stocks]);
    expect(after.Customers).toEqual([before.Customers[0], ...file.Customers]);
    expect(after.Invoices).toEqual([before.Invoices[0], file.Invoices[0]]);
    expect(after.Summaries).toEqual(after.Customers.map(summaryOf));
  });

  it("gives customers without a key a new one, and their summaries", async () => {
    await seed();
    await restoreShop("merge", parts({ Customers: [customer(undefined, "999")] }));
    const { Customers, Summaries } = await everything();
    expect(Customers.map((c) => c.id)).toEqual([1, 2, 3]);
    expect(Summaries).toEqual(Customers.map(summaryOf));
  });

  it.each<[string, "replace" | "merge", object[], RegExp]>([
    [
      "a phone another stored customer has, on merge",
      "merge",
      [customer(5, "555"), customer(6, "666"), customer(7, "111")],
      /^Customers refused the record 3 of its list \(id 7\)\. Another customer already has the same phone number \(ConstraintError/,
    ],
    [
      "a phone given twice in the backup, on replace",
      "replace",
      [customer(5, "555"), customer(6, "555")],
      /Customers refused the record 2 of its list \(id 6\)\. Another customer/,
    ],
  ])(
    "leaves every store as it was for %s, naming the record",
    async (_case, mode, customers, why) => {
      await seed();
      const before = await everything();
      const restored = await restoreShop(mode, parts({ ...file, Customers: customers }));
      expect(restored).toEqual({ ok: false, reason: expect.stringMatching(why) });
      expect(await everything()).toEqual(before);
    },
  );

  it("leaves every store as it was when the backup cannot be read to its end", async () => {
    await seed();
    const before = await everything();
    async function* broken() {
      yield* parts({ Stocks: file.Stocks });
      throw new Error("at line 9, the file ends inside Customers");
    }
    expect(await restoreShop("replace", broken())).toEqual({
      ok: false,
      reason: "at line 9, the file ends inside Customers",
    });
    expect(await everything()).toEqual(before);
  });
});

describe("what a restore would do", () => {
  it("counts each store's records in the backup and now, those it would replace and add", async () => {
    await seed();
    const plan = await planShopRestore(
      parts({ ...file, Stocks: [...file.Stocks, item(2, 9), { itemName: "no key" }] }),
    );
    expect(plan).toEqual({
      ok: true,
      value: {
        Stocks: { inFile: 4, now: 2, replaced: 1, added: 2 },
        Customers: { inFile: 3, now: 2, replaced: 1, added: 2 },
        Invoices: { inFile: 1, now: 1, replaced: 0, added: 1 },
        Entries: { inFile: 0, now: 0, replaced: 0, added: 0 },
        logInFile: 0,
      },
    });
  });
});
