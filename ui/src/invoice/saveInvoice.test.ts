import { describe, expect, test } from "vitest";
import { noCustomer } from "../frame/sharedState";
import type { CustomerRecord, InvoiceEntry, InvoiceSnapshot, PurchaseLine } from "../store/records";
import { customerChanges, invoiceEntry } from "./saveInvoice";
import type { Settlement } from "./settlement";
import { invoiceSnapshot } from "./snapshot";

const SNAPSHOT_KEYS = [
  "customerDetails",
  "onDate",
  "pFine",
  "pCash",
  "purchaces",
  "total",
  "payFine",
  "bhaw",
  "payCash",
  "remainFine",
  "remainCash",
  "newDate",
  "nFine",
  "nCash",
];

const line: PurchaseLine = {
  id: 3,
  name: "Ring 22K",
  addedQty: 2,
  wt: 10,
  panni: 0.5,
  net_wt: "9.000",
  tunch: 90,
  fine: "8.100",
  laborRate: 5000,
  laborCharge: "50.000",
};

const customer: CustomerRecord = {
  customerDetails: { name: "Asha", p_no: "09876" },
  cash: { jama: 0, baki: "500" },
  fine: { jama: 0, baki: 2 },
  date: "07/12/2023, 3:05:00 pm",
  id: 4,
};

const settlement: Settlement = {
  nFine: { jama: "1.900", baki: 0 },
  nCash: { jama: 0, baki: 438.6 },
  remainFine: "-1.900",
  remainCash: "38.600",
  newDate: "15/12/2026, 10:32:33 am",
};

const total = { fine: "8.100", amount: "98.600", labor: "50.000" };

function snapshot(): InvoiceSnapshot {
  return invoiceSnapshot(
    customer,
    [line],
    total,
    { payFine: 12, bhaw: 6000, payCash: 100 },
    settlement,
  );
}

describe("the snapshot Preview takes", () => {
  test("holds the customer as chosen and the editor's figures, keys in the record's order", () => {
    const taken = snapshot();
    expect(Object.keys(taken)).toEqual(SNAPSHOT_KEYS);
    expect(taken).toEqual({
      customerDetails: { name: "Asha", p_no: "09876" },
      onDate: "07/12/2023, 3:05:00 pm",
      pFine: { jama: 0, baki: 2 },
      pCash: { jama: 0, baki: "500" },
      purchaces: [line],
      total,
      payFine: 12,
      bhaw: 6000,
      payCash: 100,
      remainFine: "-1.900",
      remainCash: "38.600",
      newDate: "15/12/2026, 10:32:33 am",
      nFine: { jama: "1.900", baki: 0 },
      nCash: { jama: 0, baki: 438.6 },
    });
  });
});

describe("the entry Save writes", () => {
  test("is a new object in the record's key order, every value unchanged, dated newDate", () => {
    // a stored snapshot (restored from a file) may hold its keys in any order
    const shuffled = Object.fromEntries(
      Object.entries(snapshot()).reverse(),
    ) as unknown as InvoiceSnapshot;
    const entry = invoiceEntry(shuffled);
    expect(Object.keys(entry)).toEqual(["invoice", "date"]);
    expect(Object.keys(entry.invoice)).toEqual(SNAPSHOT_KEYS);
    expect(entry.invoice).not.toBe(shuffled);
    expect(entry.invoice).toStrictEqual(snapshot());
    expect(entry.date).toBe("15/12/2026, 10:32:33 am");
  });
});

describe("the changes to the customer's record", () => {
  const entry = invoiceEntry(snapshot());
  const earlier: InvoiceEntry = { ...entry, date: "01/01/2026, 9:00:00 am" };

  test("are the new accounts as settled, the invoice's date and the list, in that order", () => {
    const changes = customerChanges(customer, entry);
    expect(Object.keys(changes)).toEqual(["cash", "fine", "date", "invoices"]);
    expect(changes).toStrictEqual({
      cash: { jama: 0, baki: 438.6 },
      fine: { jama: "1.900", baki: 0 },
      date: "15/12/2026, 10:32:33 am",
      invoices: [entry],
    });
  });

  test.each([
    ["a customer never invoiced starts the list", customer, [entry]],
    ["an empty list", { ...customer, invoices: [] }, [entry]],
    ["an earlier invoice stays first", { ...customer, invoices: [earlier] }, [earlier, entry]],
    ["no customer chosen", noCustomer(), [entry]],
  ])("%s", (_, chosen, list) => {
    const before = chosen.invoices?.slice();
    expect(customerChanges(chosen, entry).invoices).toEqual(list);
    // the chosen customer's own list is not changed
    expect(chosen.invoices).toEqual(before);
  });
});
