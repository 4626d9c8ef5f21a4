import "fake-indexeddb/auto";
import { beforeEach, describe, expect, it } from "vitest";
import { addCustomer, deleteCustomer, updateCustomer } from "./customers";
import { DATABASE_NAME, db, ensureSummaries } from "./db";
import { saveInvoice } from "./invoices";
import type { CustomerRecord } from "./records";
import { restoreRecords } from "./restore";
import { formCustomer, SAMPLE_CUSTOMER, sampleSnapshot } from "../../fixtures/sampleInvoice";
import { keysNotIn, summaryOf } from "./summaries";
import { mendProgress, watchMendProgress, type MendProgress } from "./summariesMend";

beforeEach(() => db.delete({ disableAutoOpen: false }));

const customer = formCustomer;

/** Every customer's summary is its record without the invoices, and nothing else is summed up. */
async function expectInStep() {
  const records = await db.Customers.toArray();
  expect(await db.Summaries.toArray()).toStrictEqual(records.map(summaryOf));
}

describe("a customer's summary", () => {
  it("is the record without its invoices, its values in their stored forms", () => {
    const record: CustomerRecord = { ...SAMPLE_CUSTOMER, invoices: [] };
    expect(summaryOf(record)).toStrictEqual({
      customerDetails: { name: "Asha", p_no: "09876" },
      cash: { jama: 0, baki: "500" },
      fine: { jama: 0, baki: 2 },
      date: "07/12/2023, 3:05:00 pm",
      id: 4,
    });
  });

  it("follows every write of the store operations, in the same transaction", async () => {
    await addCustomer(customer("Asha", "111"));
    await addCustomer(customer("Ravi", "222"));
    await expectInStep();

    await updateCustomer(2, { ...customer("Ravi K", "222"), cash: { jama: 0, baki: "40" } });
    await expectInStep();
    // refused for the phone: neither changes
    expect((await updateCustomer(2, customer("Ravi", "111"))).ok).toBe(false);
    await expectInStep();
    // a key no customer has writes no summary
    await updateCustomer(9, customer("Nobody", "999"));
    await expectInStep();

    const asha = (await db.Customers.get(1))!;
    await saveInvoice(asha, sampleSnapshot());
    await expectInStep();
    expect(await db.Summaries.get(1)).toMatchObject({
      cash: { jama: 0, baki: 438.6 },
      fine: { jama: "1.900", baki: 0 },
      date: "15/12/2026, 10:32:33 am",
    });

    await deleteCustomer(1);
    await expectInStep();
    // an invoice for a customer deleted meanwhile writes no summary
    await saveInvoice(asha, sampleSnapshot());
    await expectInStep();
    expect(await db.Invoices.count()).toBe(2);
  });

  it("follows a restore: replaced, new, refused and keyless records", async () => {
    await addCustomer(customer("Asha", "111"));
    await addCustomer(customer("Ravi", "222"));
    const restored = await restoreRecords("Customers", [
      { ...customer("Asha restored", "111"), id: 1, invoices: [] },
      { ...customer("Refused", "222"), id: 7 },
      { ...customer("Keyless", "333") },
      { ...customer("Far", "444"), id: 40 },
    ]);
    expect(restored.ok).toBe(false);
    expect((await db.Customers.toArray()).map((c) => c.customerDetails.name)).toEqual([
      "Asha restored",
      "Ravi",
      "Keyless",
      "Far",
    ]);
    await expectInStep();
  });

  it("is left alone by a restore of another store", async () => {
    await addCustomer(customer("Asha", "111"));
    await restoreRecords("Stocks", [{ itemName: "Ring", itemQty: 1, id: 1 }]);
    await expectInStep();
  });
});

describe("summaries written round the store operations", () => {
  it("are mended as the page starts: missing ones made, orphans deleted", async () => {
    await addCustomer(customer("Asha", "111"));
    expect(await ensureSummaries()).toBe(false);
    // as a test seeds the store straight through IndexedDB
    await db.Customers.bulkPut([
      { ...customer("Seeded", "222"), id: 5 } as CustomerRecord,
      { ...customer("Restored", "333"), id: 0 } as CustomerRecord,
    ]);
    await db.Summaries.put(summaryOf({ ...customer("Gone", "444"), id: 9 } as CustomerRecord));
    expect(await ensureSummaries()).toBe(true);
    await expectInStep();
    expect(await ensureSummaries()).toBe(false);
  });

  it("are mended a few hundred customers at a time, to the same summaries", async () => {
    const seeded = Array.from(
      { length: 1_250 },
      (_, i) => ({ ...customer(`c${i}`, String(i)), id: i + 1 }) as CustomerRecord,
    );
    await db.Customers.bulkPut(seeded);
    await db.Summaries.bulkPut(seeded.slice(0, 100).map(summaryOf));
    await db.Summaries.put(summaryOf({ ...customer("Gone", "x"), id: 5_000 } as CustomerRecord));
    expect(await ensureSummaries()).toBe(true);
    await expectInStep();
  });

  it("are made from the customers of a database from before them, once it has opened, a step at a time", async () => {
    db.close();
    await db.delete();
    // the database as the first version left it: IndexedDB version 10, three stores
    await new Promise<void>((done, fail) => {
      const opening = indexedDB.open(DATABASE_NAME, 10);
      opening.onupgradeneeded = () => {
        const customers = opening.result.createObjectStore("Customers", {
          keyPath: "id",
          autoIncrement: true,
        });
        customers.createIndex("customerDetails.p_no", "customerDetails.p_no", { unique: true });
        opening.result.createObjectStore("Stocks", { keyPath: "id", autoIncrement: true });
        opening.result.createObjectStore("Invoices", { keyPath: "id", autoIncrement: true });
        customers.add({ ...customer("Asha", "111"), invoices: [] });
        customers.add(customer("Ravi", "222"));
        for (let i = 0; i < 448; i++)
          customers.add({ ...customer(`c${i}`, `p${i}`), invoices: [sampleSnapshot()] });
      };
      opening.onsuccess = () => {
        opening.result.close();
        done();
      };
      opening.onerror = () => fail(opening.error);
    });
    await db.open();
    expect(db.verno).toBe(5);
    expect(db.backendDB().version).toBe(50);
    expect(await db.Customers.count()).toBe(450);

    // the mend tells each step; a customer added during it is answered meanwhile
    const told: (MendProgress | undefined)[] = [];
    let added: Promise<unknown> | undefined;
    let mendingWhenAdded: MendProgress | undefined;
    const stop = watchMendProgress(() => {
      told.push(mendProgress());
      if (mendProgress()?.done === 200)
        added = addCustomer(customer("Added meanwhile", "999")).then(() => {
          mendingWhenAdded = mendProgress();
        });
    });
    expect(await ensureSummaries()).toBe(true);
    stop();
    await added;
    expect(told).toEqual([
      { done: 0, total: 450 },
      { done: 200, total: 450 },
      { done: 400, total: 450 },
      undefined,
    ]);
    expect(mendingWhenAdded).toBeDefined();
    expect(await db.Customers.count()).toBe(451);
    await expectInStep();
  });
});

describe("keys one list lacks", () => {
  it.each([
    [[1, 2, 3], [2], [1, 3]],
    [[1, 2, 3], [], [1, 2, 3]],
    [[], [1], []],
    [
      [0, 5, "a"],
      [5, 7, "b"],
      [0, "a"],
    ],
  ])("%j without %j", (keys, other, missing) => {
    expect(keysNotIn(keys, other)).toEqual(missing);
  });
});
