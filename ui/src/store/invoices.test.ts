import "fake-indexeddb/auto";
import { beforeEach, describe, expect, test } from "vitest";
import { db } from "./db";
import { customerChanges, invoiceEntry, saveInvoice, storedInvoice } from "./invoices";
import { emptyInvoice, type InvoiceEntry, type InvoiceSnapshot } from "./records";
import { NO_CUSTOMER, SAMPLE_CUSTOMER, sampleSnapshot } from "../../fixtures/sampleInvoice";

beforeEach(() => db.delete({ disableAutoOpen: false }));

const JUNE_2026 = new Date(2026, 5, 1, 10);

describe("the entry Save writes", () => {
  test("is a new object in the record's key order, every value unchanged, dated newDate", () => {
    // a stored snapshot (restored from a file) may hold its keys in any order
    const shuffled = Object.fromEntries(
      Object.entries(sampleSnapshot()).reverse(),
    ) as unknown as InvoiceSnapshot;
    const entry = invoiceEntry(shuffled);
    expect(Object.keys(entry)).toEqual(["invoice", "date"]);
    expect(Object.keys(entry.invoice)).toEqual(Object.keys(sampleSnapshot()));
    expect(entry.invoice).not.toBe(shuffled);
    expect(entry.invoice).toStrictEqual(sampleSnapshot());
    expect(entry.date).toBe("15/12/2026, 10:32:33 am");
  });
});

describe("the changes to the customer's record", () => {
  const entry = invoiceEntry(sampleSnapshot());
  const earlier: InvoiceEntry = { ...entry, date: "01/01/2026, 9:00:00 am" };

  test("are the new accounts as settled, the invoice's date and the list, in that order", () => {
    const changes = customerChanges(SAMPLE_CUSTOMER, entry);
    expect(Object.keys(changes)).toEqual(["cash", "fine", "date", "invoices"]);
    expect(changes).toStrictEqual({
      cash: { jama: 0, baki: 438.6 },
      fine: { jama: "1.900", baki: 0 },
      date: "15/12/2026, 10:32:33 am",
      invoices: [entry],
    });
  });

  test.each([
    ["a customer never invoiced starts the list", SAMPLE_CUSTOMER, [entry]],
    ["an empty list", { ...SAMPLE_CUSTOMER, invoices: [] }, [entry]],
    [
      "an earlier invoice stays first",
      { ...SAMPLE_CUSTOMER, invoices: [earlier] },
      [earlier, entry],
    ],
    ["no customer chosen", NO_CUSTOMER, [entry]],
  ])("%s", (_, chosen, list) => {
    const before = chosen.invoices?.slice();
    expect(customerChanges(chosen, entry).invoices).toEqual(list);
    // the chosen customer's own list is not changed
    expect(chosen.invoices).toEqual(before);
  });
});

describe("saving an invoice", () => {
  const stored = SAMPLE_CUSTOMER;
  beforeEach(() => db.Customers.add(stored));

  test("writes the customer's record and adds the invoice", async () => {
    const saved = await saveInvoice(stored, sampleSnapshot(), "VA", JUNE_2026);
    expect(saved).toEqual({ ok: true, value: { id: 1, number: "VA/26-27/0001" } });
    const entry = invoiceEntry({ ...sampleSnapshot(), customer: stored.id }, "VA/26-27/0001");
    expect(await db.Invoices.toArray()).toEqual([{ Invoice: entry, id: 1 }]);
    expect(await db.Customers.get(stored.id)).toEqual({
      ...stored,
      ...customerChanges(stored, entry),
    });
    const [logged] = await db.Log.toArray();
    expect(logged).toMatchObject({
      id: 1,
      kind: "invoice",
      action: "save",
      store: "Invoices",
      key: 1,
      customer: stored.id,
      before: { fine: stored.fine, cash: stored.cash },
      after: { Invoice: entry, id: 1 },
      prev: "",
    });
  });

  test("numbers the invoices of a year one after another, each once", async () => {
    const numbers = [];
    for (let i = 0; i < 3; i++) {
      const saved = await saveInvoice(stored, sampleSnapshot(), "VA", JUNE_2026);
      if (saved.ok) numbers.push(saved.value.number);
    }
    expect(numbers).toEqual(["VA/26-27/0001", "VA/26-27/0002", "VA/26-27/0003"]);
  });

  test("adds the invoice of a customer no longer stored, and no customer", async () => {
    await db.Customers.delete(stored.id);
    expect(await saveInvoice(stored, sampleSnapshot())).toMatchObject({
      ok: true,
      value: { id: 1 },
    });
    expect(await db.Customers.count()).toBe(0);
    expect(await db.Invoices.count()).toBe(1);
  });

  test("writes neither when the invoice cannot be added", async () => {
    // after a key this large the store numbers no new invoice
    await db.Invoices.add({ Invoice: invoiceEntry(sampleSnapshot()), id: 2 ** 53 });
    const saved = await saveInvoice(stored, sampleSnapshot());
    expect(saved).toEqual({ ok: false, reason: expect.stringMatching(/constraint/i) });
    expect(await db.Customers.get(stored.id)).toEqual(stored);
    expect(await db.Invoices.count()).toBe(1);
    // no number given, nothing logged
    expect(await db.Counters.count()).toBe(0);
    expect(await db.Log.count()).toBe(0);
  });

  test("refuses a prefix that cannot be used, writing nothing", async () => {
    const saved = await saveInvoice(stored, sampleSnapshot(), "V A", JUNE_2026);
    expect(saved).toEqual({ ok: false, reason: expect.stringMatching(/only letters/) });
    expect(await db.Invoices.count()).toBe(0);
    expect(await db.Customers.get(stored.id)).toEqual(stored);
  });
});

describe("storedInvoice", () => {
  test("a saved snapshot is shown with every value in its stored form", () => {
    const saved = {
      ...emptyInvoice(),
      customerDetails: { name: "Asha", p_no: "09876" },
      pFine: { jama: 0, baki: "2.000" },
      purchaces: [{ id: 1, name: "Ring", addedQty: 2, net_wt: "9.000" }],
      payFine: 5,
      remainFine: "5.100",
    };
    expect(storedInvoice(saved)).toEqual(saved);
  });

  test.each<[string, unknown]>([
    ["nothing", undefined],
    ["a text", "invoice"],
    ["a list", [1, 2]],
  ])("%s gives the empty invoice", (_, snapshot) => {
    expect(storedInvoice(snapshot)).toEqual(emptyInvoice());
  });

  test("parts restored in the wrong shape show as empty, and odd lines are left out", () => {
    const shown = storedInvoice({
      customerDetails: null,
      pCash: "500",
      purchaces: [null, 7, { name: "Chain" }, [1]],
      total: [],
      nFine: { jama: "1.900", baki: 0 },
      bhaw: 6000,
    });
    expect(shown.customerDetails).toEqual({});
    expect(shown.pCash).toEqual({});
    expect(shown.purchaces).toEqual([{ name: "Chain" }]);
    expect(shown.total).toEqual({});
    expect(shown.nFine).toEqual({ jama: "1.900", baki: 0 });
    expect(shown.bhaw).toBe(6000);
  });

  test("a snapshot whose lines are not a list shows no lines", () => {
    expect(storedInvoice({ purchaces: { 0: { name: "Ring" } } }).purchaces).toEqual([]);
  });
});
