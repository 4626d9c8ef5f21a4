import { describe, expect, it } from "vitest";
import type { CustomerRecord } from "../store/records";
import { sampleSnapshot } from "../../fixtures/sampleInvoice";
import { deleteQuestion } from "./deleteQuestion";

const customer = (fields: Partial<CustomerRecord>): CustomerRecord => ({
  customerDetails: { name: "Asha", p_no: "111" },
  cash: { jama: 0, baki: 0 },
  fine: { jama: 0, baki: 0 },
  date: "07/12/2023, 3:04:05 pm",
  id: 1,
  ...fields,
});
const entry = { invoice: sampleSnapshot(), date: "07/12/2023, 3:04:05 pm" };

describe("deleting a customer", () => {
  it.each<[string, Partial<CustomerRecord>, string | undefined]>([
    ["at zero, no invoices: no question", {}, undefined],
    [
      "zeros kept as texts",
      { cash: { jama: "0", baki: "0.000" }, fine: { jama: "", baki: 0 } },
      undefined,
    ],
    ["an empty list of invoices", { invoices: [] }, undefined],
    [
      "cash owed, with grouping and paise",
      { cash: { jama: 0, baki: 1181.5 } },
      "Asha's accounts are open: Cash Baki ₹ 1,181.50.",
    ],
    [
      "both accounts, each side as stored",
      { cash: { jama: "125000", baki: 0 }, fine: { jama: "5.250", baki: 2 } },
      "Asha's accounts are open: Cash Jama ₹ 1,25,000.00, Fine Jama 5.250, Fine Baki 2.",
    ],
    [
      "at zero with invoices",
      { invoices: [entry, entry] },
      "2 invoices are saved for Asha; they stay in the history.",
    ],
    [
      "owing, with one invoice, and no name",
      {
        customerDetails: { name: "  ", p_no: "1" },
        fine: { jama: 0, baki: "8.100" },
        invoices: [entry],
      },
      "This customer's accounts are open: Fine Baki 8.100. " +
        "1 invoice is saved for this customer; they stay in the history.",
    ],
  ])("%s", (_, fields, question) => {
    expect(deleteQuestion(customer(fields))).toBe(question);
  });
});
