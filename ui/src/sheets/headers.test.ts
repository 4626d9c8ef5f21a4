import { describe, expect, it } from "vitest";
import { customerFieldOf, mappingProblem, matchHeaders, stockFieldOf } from "./headers";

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
