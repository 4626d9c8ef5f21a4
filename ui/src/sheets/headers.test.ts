import { describe, expect, it } from "vitest";
import {
  columnHeaders,
  customerFieldOf,
  mappingProblem,
  matchHeaders,
  stockFieldOf,
} from "./headers";

describe("the field a header names", () => {
  it.each([
    ["Name", "name"],
    ["Customer Name", "name"],
    ["नाम", "name"],
    ["Party", "name"],
    ["Phone", "phone"],
    ["Mobile No.", "phone"],
    ["फ़ोन", "phone"],
    ["Contact Number", "phone"],
    ["Cash Jama", "cashJama"],
    ["Cash Baki", "cashBaki"],
    ["Fine Jama", "fineJama"],
    ["fine_baki", "fineBaki"],
    ["Rokad Baki", "cashBaki"],
    ["नकद जमा", "cashJama"],
    ["Fine Wt (Dr)", "fineBaki"],
    ["Balance", "cashBalance"],
    ["Opening Balance (₹)", "cashBalance"],
    ["Amount", "cashBalance"],
    ["Fine", "fineBalance"],
    ["Fine Balance Dr/Cr", "fineBalance"],
    ["Cash (Dr/Cr)", "cashBalance"],
    ["Jama/Baki", "cashBalance"],
    ["Remarks", undefined],
    ["Jama", undefined],
  ])("customer header %s", (header, field) => {
    expect(customerFieldOf(header)).toBe(field);
  });

  it.each([
    ["Item", "itemName"],
    ["Item Name", "itemName"],
    ["सामान", "itemName"],
    ["Qty", "itemQty"],
    ["Item Qty.", "itemQty"],
    ["Pcs", "itemQty"],
    ["नग", "itemQty"],
    ["Rate", undefined],
  ])("stock header %s", (header, field) => {
    expect(stockFieldOf(header)).toBe(field);
  });
});

describe("proposing columns for the fields", () => {
  it("takes the first column for each field, and each column once", () => {
    expect(
      matchHeaders("customers", ["Sr", "Name", "Mobile", "Phone", "Cash Jama", "Fine Baki"]),
    ).toEqual({ name: 1, phone: 2, cashJama: 4, fineBaki: 5 });
  });

  it("drops a balance column for an account read from its sides", () => {
    expect(matchHeaders("customers", ["Name", "Phone", "Cash Jama", "Balance", "Fine"])).toEqual({
      name: 0,
      phone: 1,
      cashJama: 2,
      fineBalance: 4,
    });
  });

  it.each([
    [{ name: 0 }, "Choose the column for Phone Number."],
    [{}, "Choose the column for Name and Phone Number."],
    [
      { name: 0, phone: 1, cashJama: 2, cashBalance: 3 },
      "Cash is read either from Jama and Baki columns or from one balance column, not both.",
    ],
    [{ name: 0, phone: 0 }, "Each column can fill one field only."],
    [{ name: 0, phone: 1, fineBalance: 2 }, undefined],
  ])("customer mapping %j", (mapping, problem) => {
    expect(mappingProblem("customers", mapping)).toBe(problem);
  });
});

describe("the headers of the columns", () => {
  const cells = (...texts: string[]) => texts.map((text) => ({ text }));
  it("puts a merged group above before each of its columns, and fills a merged header across", () => {
    const rows = [cells("Party", "", "Fine", "", "Cash"), cells("", "Phone", "Jama", "Baki", "")];
    const merges = [
      { s: { r: 0, c: 0 }, e: { r: 1, c: 0 } },
      { s: { r: 0, c: 2 }, e: { r: 0, c: 3 } },
      { s: { r: 0, c: 4 }, e: { r: 1, c: 4 } },
    ];
    const headers = columnHeaders(rows, merges, 1);
    expect(headers).toEqual(["Party", "Phone", "Fine Jama", "Fine Baki", "Cash"]);
    expect(matchHeaders("customers", headers)).toEqual({
      name: 0,
      phone: 1,
      fineJama: 2,
      fineBaki: 3,
      cashBalance: 4,
    });
  });

  it("reads a plain first row as it is", () => {
    expect(columnHeaders([cells("Item", " Qty ")], [], 0)).toEqual(["Item", "Qty"]);
  });
});
