import "fake-indexeddb/auto";
import { beforeEach, describe, expect, it } from "vitest";
import { addCustomer } from "./customers";
import { db } from "./db";
import { cancelEntry, saveEntry } from "./entries";
import { cancelInvoice, cancelNumberedInvoice, saveInvoice } from "./invoices";
import { CHAIN_START, checkEntries } from "./logChain";
import type { CustomerRecord, EntryFigures } from "./records";
import { SAMPLE_CUSTOMER, SAMPLE_LINE, sampleSnapshot } from "../../fixtures/sampleInvoice";
import { addStockItem, changeStock } from "./stocks";

beforeEach(() => db.delete({ disableAutoOpen: false }));

const JUNE = new Date(2026, 5, 1, 10);
const NONE: EntryFigures = { cash: 0, weight: 0, tunch: 0, fine: 0, bhaw: 0 };

/** Asha as the sample invoice finds her, and 5 rings in stock, 2 of them taken for the invoice. */
async function shop(): Promise<CustomerRecord> {
  const { customerDetails, cash, fine, date } = SAMPLE_CUSTOMER;
  const added = await addCustomer({ customerDetails, cash, fine, date });
  if (!added.ok) throw new Error(added.reason);
  await addStockItem({ itemName: "Ring 22K", itemQty: 5 });
  await addStockItem({ itemName: "Chain", itemQty: 1 });
  await addStockItem({ itemName: "Ring 22K", itemQty: 5 });
  await changeStock(SAMPLE_LINE.id, -SAMPLE_LINE.addedQty);
  return (await db.Customers.get(added.value))!;
}

const accounts = async (id: number) => {
  const { fine, cash } = (await db.Customers.get(id))!;
  const summary = await db.Summaries.get(id);
  expect(summary).toMatchObject({ fine, cash });
  return { fine, cash };
};

describe("cancelling an invoice", () => {
  it("puts the accounts and the stock back exactly, and keeps the invoice and its number, marked", async () => {
    const asha = await shop();
    const saved = await saveInvoice(asha, sampleSnapshot(), "VA", JUNE);
    if (!saved.ok) throw new Error(saved.reason);
    expect(await accounts(asha.id)).toEqual({
      fine: { jama: "1.900", baki: 0 },
      cash: { jama: 0, baki: 438.6 },
    });
    expect((await db.Stocks.get(3))!.itemQty).toBe(3);

    expect(await cancelInvoice(saved.value.id, "wrong customer", JUNE)).toEqual({
      ok: true,
      value: undefined,
    });
    expect(await accounts(asha.id)).toEqual({ fine: asha.fine, cash: asha.cash });
    expect((await db.Stocks.get(3))!.itemQty).toBe(5);
    const record = await db.Invoices.get(saved.value.id);
    expect(record!.Invoice.invoice).toMatchObject({
      number: "VA/26-27/0001",
      cancelled: { reason: "wrong customer", date: "01/06/2026, 10:00:00 am" },
    });
    const [listed] = (await db.Customers.get(asha.id))!.invoices!;
    expect(listed.invoice.cancelled?.reason).toBe("wrong customer");

    // a second cancel is refused and changes nothing
    const again = await cancelNumberedInvoice("VA/26-27/0001", "twice");
    expect(again).toEqual({ ok: false, reason: expect.stringMatching(/cancelled already/) });
    expect((await db.Stocks.get(3))!.itemQty).toBe(5);
    // the number is never given again
    const next = await saveInvoice(asha, sampleSnapshot(), "VA", JUNE);
    expect(next.ok && next.value.number).toBe("VA/26-27/0002");

    const log = await db.Log.toArray();
    expect(log.map((entry) => entry.action)).toEqual([
      "add",
      "add",
      "add",
      "add",
      "save",
      "cancel",
      "save",
    ]);
    expect(log[5]).toMatchObject({ reason: "wrong customer", customer: asha.id });
    expect("point" in checkEntries(CHAIN_START, log)).toBe(true);
  });

  it("takes back only what the invoice moved from accounts moved since", async () => {
    const asha = await shop();
    const saved = await saveInvoice(asha, sampleSnapshot(), "VA", JUNE);
    if (!saved.ok) throw new Error(saved.reason);
    await saveEntry(
      { customer: asha.id, kind: "cashIn", figures: { ...NONE, cash: 400 }, note: "" },
      "RC",
      JUNE,
    );
    await cancelInvoice(saved.value.id, "wrong rate", JUNE);
    // before the invoice she owed 500; 400 has come in since
    expect(await accounts(asha.id)).toEqual({ fine: asha.fine, cash: { jama: 0, baki: 100 } });
  });
});

describe("entries", () => {
  it("move the accounts by their figures, and cancelling moves them back exactly", async () => {
    const asha = await shop();
    const figures = { ...NONE, weight: 10, tunch: 91.6 };
    const saved = await saveEntry(
      { customer: asha.id, kind: "metalIn", figures, note: "old bangle" },
      "RC",
      JUNE,
    );
    if (!saved.ok) throw new Error(saved.reason);
    expect(saved.value).toMatchObject({
      number: "RC/26-27/0001",
      change: { fine: "9.160", cash: "0.000" },
      before: { fine: asha.fine, cash: asha.cash },
      after: { fine: { jama: "7.160", baki: 0 }, cash: asha.cash },
    });
    expect(await accounts(asha.id)).toEqual(saved.value.after);

    expect(await cancelEntry(saved.value.id, "typed twice", JUNE)).toEqual({
      ok: true,
      value: undefined,
    });
    expect(await accounts(asha.id)).toEqual({ fine: asha.fine, cash: asha.cash });
    expect((await db.Entries.get(saved.value.id))!.cancelled).toMatchObject({
      reason: "typed twice",
    });
    expect(await cancelEntry(saved.value.id, "again", JUNE)).toMatchObject({ ok: false });

    const second = await saveEntry(
      { customer: asha.id, kind: "cashOut", figures: { ...NONE, cash: 5 }, note: "" },
      "RC",
      JUNE,
    );
    expect(second.ok && second.value.number).toBe("RC/26-27/0002");
    expect("point" in checkEntries(CHAIN_START, await db.Log.toArray())).toBe(true);
  });

  it.each<[string, number, EntryFigures, RegExp]>([
    ["figures that cannot be used", 1, { ...NONE }, /cash amount/],
    ["a customer no longer stored", 99, { ...NONE, cash: 5 }, /no longer in the register/],
  ])("are refused for %s, writing nothing", async (_, customer, figures, reason) => {
    await shop();
    const before = await db.Log.count();
    const saved = await saveEntry({ customer, kind: "cashIn", figures, note: "" }, "RC", JUNE);
    expect(saved).toEqual({ ok: false, reason: expect.stringMatching(reason) });
    expect(await db.Entries.count()).toBe(0);
    expect(await db.Counters.count()).toBe(0);
    expect(await db.Log.count()).toBe(before);
  });
});
