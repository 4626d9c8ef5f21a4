import "fake-indexeddb/auto";
import { beforeEach, describe, expect, it } from "vitest";
import { db } from "./db";
import { failureText, GIVEN_UP, restoreRecords } from "./restore";
import { summaryOf } from "./summaries";

beforeEach(() => db.delete({ disableAutoOpen: false }));

const customer = (id: number, p_no: string) => ({ customerDetails: { name: `c${id}`, p_no }, id });

describe("restoring a backup's records", () => {
  it("puts every record under its own key, over what was there, keeping the rest", async () => {
    await db.Stocks.bulkAdd([
      { itemName: "Ring", itemQty: 1, id: 1 },
      { itemName: "Kept", itemQty: 9, id: 5 },
    ]);
    const records = [
      { itemName: "Chain", itemQty: "3", id: 1 },
      { itemName: "New", itemQty: 2 },
    ];
    expect(await restoreRecords("Stocks", records)).toEqual({ ok: true, value: undefined });
    expect(await db.Stocks.toArray()).toEqual([
      { itemName: "Chain", itemQty: "3", id: 1 },
      { itemName: "Kept", itemQty: 9, id: 5 },
      { itemName: "New", itemQty: 2, id: 6 },
    ]);
  });

  it("stores the records it can when the store refuses some, and says which", async () => {
    await db.Customers.add(customer(1, "111") as never);
    const records = [customer(2, "222"), customer(3, "111"), customer(4, "444")];
    const restored = await restoreRecords("Customers", records);
    expect(restored).toEqual({
      ok: false,
      reason: expect.stringMatching(
        /^1 of 3 records were not stored in Customers \(record 2, id 3\)\. Another customer already has the same phone number \(ConstraintError.*\)\. The other 2 are stored\.$/,
      ),
    });
    expect((await db.Customers.toArray()).map((c) => c.id)).toEqual([1, 2, 4]);
  });

  it("says nothing was stored when the whole write fails", async () => {
    // as when another window upgrading the database closed this one
    db.close();
    expect(await restoreRecords("Stocks", [{ itemName: "Ring", itemQty: 1 }])).toEqual({
      ok: false,
      reason: expect.stringMatching(
        /^nothing was stored in Stocks, because the write failed \(DatabaseClosedError: .+\)\.$/,
      ),
    });
    await db.open();
    expect(await db.Stocks.count()).toBe(0);
  });
});

// 5,000 records through fake-indexeddb: seconds on a loaded machine, not milliseconds
describe("restoring a large file, a part at a time", { timeout: 60_000 }, () => {
  const phone = (i: number) => String(9_000_000_000 + i);
  const file = Array.from({ length: 5_000 }, (_, i) => ({
    ...customer(i + 1, phone(i)),
    cash: { jama: 0, baki: "1.250" },
  }));

  it("stores what one bulk put would, naming refusals by their place in the file", async () => {
    // a stored customer holds the phone of the file's record 4,321 (its third part)
    await db.Customers.add(customer(9_999, phone(4_320)) as never);
    const written: number[] = [];
    const restored = await restoreRecords("Customers", file, {
      onWritten: (done) => written.push(done),
    });
    expect(restored).toEqual({
      ok: false,
      reason: expect.stringMatching(
        /^1 of 5000 records were not stored in Customers \(record 4321, id 4321\)\. .* The other 4999 are stored\.$/,
      ),
    });
    expect(written).toEqual([2_000, 4_000, 5_000]);
    const stored = await db.Customers.toArray();
    expect(stored).toEqual([
      ...file.slice(0, 4_320),
      ...file.slice(4_321),
      customer(9_999, phone(4_320)),
    ]);
    // the customer seeded above went round the store operations: it has no summary
    expect(await db.Summaries.toArray()).toEqual(stored.slice(0, -1).map(summaryOf));
  });

  it("writes nothing when given up, however far it had come", async () => {
    await db.Customers.add(customer(1, "111") as never);
    const giveUp = new AbortController();
    const restored = await restoreRecords("Customers", file, {
      signal: giveUp.signal,
      onWritten: (done) => done === 4_000 && giveUp.abort(),
    });
    expect(restored).toEqual({ ok: false, reason: GIVEN_UP });
    expect(await db.Customers.toArray()).toEqual([customer(1, "111")]);
    expect(await db.Summaries.count()).toBe(0);
  });
});

describe("why records were not stored", () => {
  const duplicate = Object.assign(new Error("Unable to add key to index 'customerDetails.p_no'"), {
    name: "ConstraintError",
  });

  it("names the store, the count of the whole, the records and each distinct reason", () => {
    const records = [{ id: 1 }, { id: 2 }, {}, { id: 4 }];
    expect(failureText("Customers", records, { 1: duplicate, 2: duplicate })).toBe(
      "2 of 4 records were not stored in Customers (record 2, id 2, record 3). " +
        "Another customer already has the same phone number " +
        "(ConstraintError: Unable to add key to index 'customerDetails.p_no'). The other 2 are stored.",
    );
  });

  it("counts the refused records beyond the first ten", () => {
    const records = Array.from({ length: 13 }, (_, i) => ({ id: i + 1 }));
    const refused = Object.fromEntries(records.map((_, i) => [i, new Error("no")]));
    const text = failureText("Stocks", records, refused);
    expect(text).toContain("(record 1, id 1, record 2, id 2,");
    expect(text).toContain("record 10, id 10, 3 more). Error: no. The other 0 are stored.");
  });

  it("says nothing was stored when the whole write failed", () => {
    const quota = Object.assign(new Error("The quota has been exceeded."), {
      name: "QuotaExceededError",
    });
    expect(failureText("Invoices", [{}], undefined, quota)).toBe(
      "nothing was stored in Invoices, because the write failed " +
        "(QuotaExceededError: The quota has been exceeded.).",
    );
  });
});
