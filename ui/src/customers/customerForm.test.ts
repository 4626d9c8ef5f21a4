import { describe, expect, it } from "vitest";
import type { Amount, CustomerRecord } from "../store/records";
import {
  balancesChanged,
  customerFormOf,
  editedFields,
  emptyCustomerForm,
  newCustomer,
  shownAmount,
  sideRefusal,
  withDetail,
  withSide,
  type Account,
  type Side,
} from "./customerForm";

const DATE = "07/12/2023, 3:04:05 pm";

describe("the customer form's records", () => {
  it("stores the number 0 for untouched sides and the typed text for typed ones", () => {
    let form = withDetail(emptyCustomerForm(), "name", "Asha");
    form = withDetail(form, "p_no", "09876");
    form = withSide(form, "cash", "jama", "1500.50");
    form = withSide(form, "fine", "baki", "");
    form = withSide(form, "fine", "jama", "-2");
    const record = newCustomer(form, DATE);
    expect(record).toEqual({
      customerDetails: { name: "Asha", p_no: "09876" },
      cash: { jama: "1500.50", baki: 0 },
      fine: { jama: "-2", baki: "" },
      date: DATE,
    });
    // fields in the order they are written to the store and the backup files
    expect(Object.keys(record)).toEqual(["customerDetails", "cash", "fine", "date"]);
    expect(Object.keys(record.cash)).toEqual(["jama", "baki"]);
    expect(Object.keys(record.customerDetails)).toEqual(["name", "p_no"]);
  });

  it("edits keep untouched sides exactly as stored", () => {
    const stored: CustomerRecord = {
      customerDetails: { name: "Ravi", p_no: "9000" },
      cash: { jama: "125.000", baki: 0 },
      fine: { jama: 0, baki: 12.5 },
      date: DATE,
      id: 7,
    };
    const form = withSide(customerFormOf(stored), "cash", "baki", "40");
    expect(editedFields(form)).toEqual({
      customerDetails: { name: "Ravi", p_no: "9000" },
      cash: { jama: "125.000", baki: "40" },
      fine: { jama: 0, baki: 12.5 },
    });
    expect(stored.cash).toEqual({ jama: "125.000", baki: 0 });
  });

  // the form shows what is stored; only nothing at all shows as blank
  it.each([
    [0, ""],
    ["", ""],
    ["0", "0"],
    ["0.000", "0.000"],
    ["-500", "-500"],
    [-2.5, "-2.5"],
    [12.5, "12.5"],
    ["125.000", "125.000"],
  ])("an account field holding %j shows %j", (value, shown) => {
    expect(shownAmount(value)).toBe(shown);
  });
});

describe("refused account values", () => {
  it.each<[Amount, Account, Side, string]>([
    [
      "-500",
      "cash",
      "baki",
      "A negative Baki is a Jama: enter it under Cash Jama, without the minus.",
    ],
    [-2, "fine", "jama", "A negative Jama is a Baki: enter it under Fine Baki, without the minus."],
    [
      "-0.001",
      "cash",
      "jama",
      "A negative Jama is a Baki: enter it under Cash Baki, without the minus.",
    ],
    ["-0", "cash", "baki", ""],
    ["0", "fine", "baki", ""],
    ["", "cash", "jama", ""],
    ["500", "cash", "baki", ""],
    [0, "fine", "jama", ""],
  ])("%j under %s %s: %j", (value, account, side, refusal) => {
    expect(sideRefusal(value, account, side)).toBe(refusal);
  });
});

describe("whether an edit changes the balances, and so asks why", () => {
  const stored = customerFormOf({
    id: 1,
    customerDetails: { name: "Asha", p_no: "111" },
    cash: { jama: 0, baki: "500" },
    fine: { jama: "1.900", baki: 0 },
    date: "07/12/2023, 3:04:05 pm",
  });
  it.each<[string, (form: typeof stored) => typeof stored, boolean]>([
    ["the name alone", (f) => withDetail(f, "name", "Asha K"), false],
    ["the same amount typed in another form", (f) => withSide(f, "cash", "baki", "500.00"), false],
    ["a side typed anew", (f) => withSide(f, "cash", "baki", "450"), true],
    ["a side emptied", (f) => withSide(f, "fine", "jama", ""), true],
  ])("%s", (_, edit, asked) => {
    expect(balancesChanged(stored, edit(stored))).toBe(asked);
  });
});
