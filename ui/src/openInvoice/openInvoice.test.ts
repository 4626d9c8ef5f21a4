import { describe, expect, test } from "vitest";
import { noInvoice, storedInvoice } from "./openInvoice";

describe("storedInvoice", () => {
  test("a saved snapshot is shown with every value in its stored form", () => {
    const saved = {
      ...noInvoice(),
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
    expect(storedInvoice(snapshot)).toEqual(noInvoice());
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
