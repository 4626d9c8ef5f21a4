import { describe, expect, test } from "vitest";
import { SAMPLE_CUSTOMER, SAMPLE_LINE, sampleSnapshot } from "../../fixtures/sampleInvoice";
import { invoiceSnapshot, type Settled } from "./snapshot";

const settlement: Settled = {
  nFine: { jama: "1.900", baki: 0 },
  nCash: { jama: 0, baki: 438.6 },
  remainFine: "-1.900",
  remainCash: "38.600",
  newDate: "15/12/2026, 10:32:33 am",
};

describe("the snapshot Preview takes", () => {
  test("holds the customer as chosen and the editor's figures, keys in the record's order", () => {
    const taken = invoiceSnapshot(
      SAMPLE_CUSTOMER,
      [SAMPLE_LINE],
      { fine: "8.100", amount: "98.600", labor: "50.000" },
      { payFine: 12, bhaw: 6000, payCash: 100 },
      settlement,
    );
    expect(Object.keys(taken)).toEqual(Object.keys(sampleSnapshot()));
    expect(taken).toEqual(sampleSnapshot());
  });
});
