import { describe, expect, it } from "vitest";
import type { SheetCell } from "./cellValues";
import { checkCustomers, checkStocks, errorGroups, type ErrorKind } from "./importRows";

const row = (...texts: string[]): SheetCell[] => texts.map((text) => ({ text }));
const SIDES = { name: 0, phone: 1, cashJama: 2, cashBaki: 3, fineJama: 4, fineBaki: 5 };
const BALANCES = { name: 0, phone: 1, cashBalance: 2, fineBalance: 3 };
const SHOP = new Map([["9000000001", { id: 7, name: "Mohan" }]]);

describe("a customer row becomes what Add writes", () => {
  it("keeps typed amounts as their digits and untouched sides as the number 0", () => {
    const checked = checkCustomers(
      [row("राम लाल", "09876543210", "1,23,456.50", "", "12.345 g", "")],
      2,
      SIDES,
      SHOP,
    );
    expect(checked.rows[0].record).toEqual({
      customerDetails: { name: "राम लाल", p_no: "09876543210" },
      cash: { jama: "123456.50", baki: 0 },
      fine: { jama: "12.345", baki: 0 },
    });
  });

  it("reads one balance column per account", () => {
    const checked = checkCustomers([row("Sita", "98", "₹ 500 Dr", "2.5 Cr")], 2, BALANCES, SHOP);
    expect(checked.rows[0].record).toMatchObject({
      cash: { jama: 0, baki: "500" },
      fine: { jama: "2.5", baki: 0 },
    });
  });

  it("passes over rows with nothing in the chosen columns", () => {
    const checked = checkCustomers([row("", "", "", ""), row("A", "1")], 2, BALANCES, SHOP);
    expect([checked.good, checked.bad, checked.blank]).toEqual([1, 0, 1]);
    expect(checked.rows[0].row).toBe(3);
  });
});

describe("each row error, beside its cell", () => {
  it.each<[string, SheetCell[], object, ErrorKind, string, string]>([
    ["no name", row("", "98"), BALANCES, "missing", "Name", "some text"],
    ["no phone", row("A", ""), BALANCES, "missing", "Phone Number", "a phone number"],
    ["phone of letters", row("A", "abc"), BALANCES, "phone", "Phone Number", "a phone number"],
    ["a bad amount", row("A", "98", "12x"), SIDES, "amount", "Cash Jama", "an amount"],
    ["a bad weight", row("A", "98", "", "", "12..3"), SIDES, "weight", "Fine Jama", "a weight"],
    [
      "Dr in a side column",
      row("A", "98", "", "5 Dr"),
      SIDES,
      "amount",
      "Cash Baki",
      "an amount without Dr or Cr",
    ],
    [
      "a balance without its side",
      row("A", "98", "500"),
      BALANCES,
      "balance",
      "Cash balance, Dr/Cr",
      "an amount marked Dr or Cr",
    ],
    [
      "a formula without its result",
      [{ text: "A" }, { text: "98" }, { text: "", formula: "=C3*2" }],
      BALANCES,
      "formula",
      "Cash balance, Dr/Cr",
      "a value",
    ],
    [
      "a phone the shop has",
      row("A", "9000000001"),
      BALANCES,
      "phone in the shop",
      "Phone Number",
      "Mohan (Cust. ID 7) has it",
    ],
  ])("%s", (_, cells, mapping, kind, field, expected) => {
    const checked = checkCustomers([cells], 5, mapping, SHOP);
    expect(checked.bad).toBe(1);
    const [error] = checked.rows[0].errors;
    expect(error).toMatchObject({ row: 5, kind, field });
    expect(error.expected).toContain(expected);
    const labels = {
      Name: "name",
      "Phone Number": "phone",
      "Cash Jama": "cashJama",
      "Cash Baki": "cashBaki",
      "Fine Jama": "fineJama",
      "Cash balance, Dr/Cr": "cashBalance",
    };
    expect(error.column).toBe(
      (mapping as Record<string, number>)[labels[field as keyof typeof labels]],
    );
  });

  it("flags a phone repeated in the file on the later row, naming the first", () => {
    const checked = checkCustomers(
      [row("A", "55"), row("B", "66"), row("C", "55")],
      2,
      BALANCES,
      SHOP,
    );
    expect(checked.rows.map((r) => r.errors.length)).toEqual([0, 0, 1]);
    expect(checked.rows[2].errors[0]).toMatchObject({ kind: "phone repeated", found: "55" });
    expect(checked.rows[2].errors[0].expected).toContain("row 2 has it too");
  });

  it("gives every error of a row, and groups them by kind", () => {
    const checked = checkCustomers(
      [row("", "x", "1,2", "5 kg"), row("", "98", "7 Dr", "")],
      2,
      BALANCES,
      SHOP,
    );
    expect(checked.rows[0].errors.map((e) => e.kind)).toEqual([
      "missing",
      "phone",
      "amount",
      "weight",
    ]);
    expect(
      errorGroups(checked.rows).map(([kind, errors]) => [kind, errors.map((e) => e.row)]),
    ).toEqual([
      ["missing", [2, 3]],
      ["amount", [2]],
      ["weight", [2]],
      ["phone", [2]],
    ]);
  });
});

describe("a stock row becomes what Add writes", () => {
  it.each<[SheetCell[], object | undefined, ErrorKind | undefined]>([
    [row("Ring", "12"), { itemName: "Ring", itemQty: 12 }, undefined],
    [row("कंगन", "५ नग"), { itemName: "कंगन", itemQty: 5 }, undefined],
    [row("Ring", "0"), undefined, "quantity"],
    [row("Ring", ""), undefined, "missing"],
    [row("", "3"), undefined, "missing"],
  ])("%j", (cells, record, kind) => {
    const checked = checkStocks([cells], 2, { itemName: 0, itemQty: 1 });
    expect(checked.rows[0].record).toEqual(record);
    expect(checked.rows[0].errors[0]?.kind).toBe(kind);
  });
});
