import "fake-indexeddb/auto";
import { beforeEach, describe, expect, it } from "vitest";
import { db } from "./db";
import { failureText, restoreRecords } from "./restore";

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
