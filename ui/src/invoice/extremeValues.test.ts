// Amounts of extreme size typed into an invoice: every three-decimal text
// stays a plain decimal with three decimals, and a figure that grows beyond
// what a number can hold keeps the invoice from its preview.
import { describe, expect, test } from "vitest";
import type { ChosenCustomer } from "../store/records";
import { plainNumber, storedText } from "../lib/values";
import { newLine, totals, updateLine } from "./lineMath";
import { settle } from "./settlement";
import { invoiceSnapshot, unusableFigure, unusableFigureMessage } from "../openInvoice/snapshot";

const FIXED3 = /^-?\d+\.\d{3}$/;
const FIVE_HUNDRED_DIGITS = "9".repeat(500);
const NOW = new Date(2023, 11, 7, 15, 4, 5);

const customer: ChosenCustomer = {
  id: 1,
  customerDetails: { name: "Asha", p_no: "111" },
  cash: { jama: 0, baki: 0 },
  fine: { jama: 0, baki: 0 },
  date: "07/12/2023, 3:04:05 pm",
};

type Entries = Partial<Record<"wt" | "panni" | "tunch" | "laborRate", string>>;

/** A line of one piece with `text` typed into all four fields, or with the entries given. */
function lineOf(text: string | Entries) {
  const entries: Entries =
    typeof text === "string" ? { wt: text, panni: text, tunch: text, laborRate: text } : text;
  let line = newLine({ itemName: "Ring", itemQty: 1, id: 1 }, 1);
  for (const [key, value] of Object.entries(entries))
    line = updateLine(line, key as keyof Entries, value);
  return line;
}

/** The invoice of `lines` paid with `payments`, as Preview would take it. */
function invoiceOf(lines: ReturnType<typeof lineOf>[], [payFine, bhaw, payCash]: number[]) {
  const total = totals(lines, bhaw);
  const settlement = settle(
    { pFine: customer.fine, pCash: customer.cash, total, payFine, bhaw, payCash },
    NOW,
  );
  return invoiceSnapshot(customer, lines, total, { payFine, bhaw, payCash }, settlement);
}

/** Every text of an invoice's figures that is meant to be three-decimal. */
function fixed3Texts(invoice: ReturnType<typeof invoiceOf>): unknown[] {
  return [
    ...invoice.purchaces.flatMap((line) => [line.net_wt, line.fine, line.laborCharge]),
    invoice.total.fine,
    invoice.total.amount,
    invoice.total.labor,
    invoice.remainFine,
    invoice.remainCash,
    ...[invoice.nFine, invoice.nCash].flatMap((b) => [b.jama, b.baki]),
  ].filter((value) => typeof value === "string");
}

describe("values of extreme size through the lines and the settlement", () => {
  test.each([
    ["1e21", "1e21"],
    ["-1e21", "-1e21"],
    ["-0", "-0"],
    ["1e-7", "1e-7"],
    ["0.0000001", "0.0000001"],
    ["a 100-digit number", "9".repeat(100)],
  ])("%s: every figure a usable number, every text plain", (_case, text) => {
    for (const payments of [
      [0, 0, 0],
      [Number(text), 0, Number(text)],
      [0, 6000, Number(text)],
      [Number(text), 6000, 0],
    ]) {
      const invoice = invoiceOf([lineOf(text), lineOf(text)], payments);
      expect(unusableFigure(invoice)).toBeUndefined();
      for (const value of fixed3Texts(invoice)) expect(value).toMatch(FIXED3);
    }
  });

  test("1e21 keeps all its digits", () => {
    const line = updateLine(lineOf("0"), "wt", "1e21");
    expect(line.net_wt).toBe("1000000000000000000000.000");
    expect(storedText(line.wt)).toBe("1000000000000000000000");
  });

  test("-0 is held as 0, so a backup's JSON gives back the same number", () => {
    const line = lineOf("-0");
    for (const key of ["wt", "panni", "tunch", "laborRate"] as const)
      expect(Object.is(line[key], 0)).toBe(true);
    expect(line.net_wt).toBe("0.000");
  });

  test.each([
    ["a 500-digit weight", [lineOf(FIVE_HUNDRED_DIGITS)], [0, 0, 0], "Wt. of line 1"],
    [
      "figures that overflow only when multiplied",
      [updateLine(updateLine(lineOf("1"), "wt", "1e200"), "laborRate", "1e200")],
      [0, 0, 0],
      "Lab. Charge of line 1",
    ],
    [
      "a rate that overflows the amount",
      [lineOf({ wt: "1e300", tunch: "100" })],
      [0, 1e300, 0],
      "Total Amount",
    ],
    ["a payment beyond any number", [lineOf("1")], [0, 0, Infinity], "Pay (Cash)"],
  ])("%s keeps the invoice from its preview, naming the figure", (_case, lines, paid, figure) => {
    const invoice = invoiceOf(lines, paid);
    expect(unusableFigure(invoice)).toBe(figure);
    expect(unusableFigureMessage(figure)).toMatch(
      new RegExp(`^${figure.replace(/[.()]/g, "\\$&")} is too large`),
    );
  });
});

describe("numbers on screen", () => {
  test.each([
    [5, "5"],
    [5.1, "5.1"],
    [-0, "0"],
    [1e21, "1000000000000000000000"],
    [-1.5e22, "-15000000000000000000000"],
    [1.2345e25, "12345000000000000000000000"],
    [1e-7, "0.0000001"],
    [-2.5e-9, "-0.0000000025"],
    [123456.789, "123456.789"],
  ])("%s is written %s", (value, text) => {
    expect(plainNumber(value)).toBe(text);
    expect(storedText(value)).toBe(text);
    expect(Number(text)).toBe(value + 0);
  });
});
