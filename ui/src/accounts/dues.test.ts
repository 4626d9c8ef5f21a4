import { describe, expect, it } from "vitest";
import type { Amount, CustomerSummary } from "../store/records";
import { duesList, duesTotals, EVERY_DUE, type DuesChoice } from "./dues";
import { customerQuery } from "../lib/finding";

function summary(id: number, name: string, fine: [Amount, Amount], cash: [Amount, Amount]) {
  return {
    customerDetails: { name, p_no: String(9000 + id) },
    fine: { jama: fine[0], baki: fine[1] },
    cash: { jama: cash[0], baki: cash[1] },
    date: "01/01/2024, 9:00:00 am",
    id,
  } satisfies CustomerSummary;
}

// positions: fine, cash
const SHOP = [
  summary(1, "Asha", [0, "2.500"], ["1500", 0]), // -2.5, +1500
  summary(2, "Ravi", ["1.250", 0], [0, 400]), // +1.25, -400
  summary(3, "Meena", [0, 0], [0, "0"]), // settled both
  summary(4, "Sita", ["", "0.0004"], [0, "99.5"]), // fine shows 0.000: settled; -99.5
  summary(5, "Gita", [3, 1], ["10", "10.000"]), // +2, settled
];

const choose = (choice: Partial<DuesChoice>) => ({ ...EVERY_DUE, ...choice });

describe("the dues list", () => {
  it.each<[string, Partial<DuesChoice>, number[]]>([
    ["everyone, in key order", {}, [1, 2, 3, 4, 5]],
    ["owes the shop fine", { standing: "owes", on: "fine" }, [1]],
    ["owes the shop cash", { standing: "owes", on: "cash" }, [2, 4]],
    ["owes the shop on either", { standing: "owes", on: "either" }, [1, 2, 4]],
    ["owes the shop on both", { standing: "owes", on: "both" }, []],
    ["the shop owes fine", { standing: "owed", on: "fine" }, [2, 5]],
    ["the shop owes on either", { standing: "owed", on: "either" }, [1, 2, 5]],
    [
      "settled in fine, a position below half a thousandth included",
      { standing: "settled", on: "fine" },
      [3, 4],
    ],
    ["settled on both", { standing: "settled", on: "both" }, [3]],
    ["settled on either", { standing: "settled", on: "either" }, [3, 4, 5]],
    ["sorted by fine, most owed first", { order: "fineBaki" }, [1, 3, 4, 2, 5]],
    ["sorted by fine, most held first", { order: "fineJama" }, [5, 2, 3, 4, 1]],
    ["sorted by cash, most owed first", { order: "cashBaki" }, [2, 4, 3, 5, 1]],
    ["sorted by cash, most held first", { order: "cashJama" }, [1, 3, 5, 4, 2]],
    ["found by name", { query: customerQuery("TA") }, [4, 5]],
    ["found by phone", { query: customerQuery("9002") }, [2]],
    ["found by the name's sound in Devanagari", { query: customerQuery("सीता") }, [4]],
    [
      "found, filtered and sorted",
      { query: customerQuery("a"), standing: "owes", order: "cashBaki" },
      [2, 4, 1],
    ],
  ])("%s", (_, choice, ids) => {
    expect(duesList(SHOP, choose(choice)).map((due) => due.customer.id)).toEqual(ids);
  });

  it("puts a position that is no number last, whichever way it sorts", () => {
    const odd = summary(6, "Odd", ["abc", 0], [0, 0]);
    for (const order of ["fineBaki", "fineJama"] as const)
      expect(duesList([odd, ...SHOP], choose({ order })).at(-1)?.customer.id).toBe(6);
  });
});

describe("the dues totals", () => {
  it.each<[string, Partial<DuesChoice>, object]>([
    [
      "over everyone",
      {},
      {
        customers: 5,
        fineReceivable: 2.5,
        finePayable: 3.25,
        cashReceivable: 499.5,
        cashPayable: 1500,
      },
    ],
    [
      "over those who owe cash only",
      { standing: "owes", on: "cash" },
      { customers: 2, fineReceivable: 0, finePayable: 1.25, cashReceivable: 499.5, cashPayable: 0 },
    ],
    [
      "over nobody",
      { standing: "owes", on: "both" },
      { customers: 0, fineReceivable: 0, finePayable: 0, cashReceivable: 0, cashPayable: 0 },
    ],
  ])("%s", (_, choice, totals) => {
    expect(duesTotals(duesList(SHOP, choose(choice)))).toEqual(totals);
  });
});
