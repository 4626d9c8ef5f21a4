import { describe, expect, test } from "vitest";
import type { Balance, InvoiceTotals } from "../store/records";
import { settle, type SettlementInputs } from "./settlement";

const NOW = new Date(2023, 11, 7, 15, 4, 5);

/** The totals of one line of fine 8.100 and labour 50.000 at the given rate. */
function oneLine(bhaw: number): InvoiceTotals {
  return { fine: "8.100", amount: bhaw === 0 ? "50.000" : "98.600", labor: "50.000" };
}

function run(
  pFine: Partial<Balance>,
  pCash: Partial<Balance>,
  total: InvoiceTotals,
  [payFine, bhaw, payCash]: [number, number, number],
) {
  return settle({ pFine, pCash, total, payFine, bhaw, payCash }, NOW);
}

// Owes 2 of fine and ₹ 500. Texts are what the customer form keeps for a typed side.
describe.each([
  ["held as numbers", { jama: 0, baki: 2 }, { jama: 0, baki: 500 }],
  ["held as typed text", { jama: "0", baki: "2" }, { jama: "", baki: "500" }],
])("worked examples, previous accounts %s", (_, pFine, pCash) => {
  // A text side is a credit or debt kept as fixed3 text, a number side a read-back number.
  test.each<[[number, number, number], Balance, Balance, string, string]>([
    // case 1: fine 5 − 8.1 − 2 = −5.1; cash 20 − (500 + 50) = −530
    [[5, 0, 20], { jama: 0, baki: 5.1 }, { jama: 0, baki: 530 }, "5.100", "0.000"],
    [[12, 0, 600], { jama: "1.900", baki: 0 }, { jama: "50.000", baki: 0 }, "0.000", "0.000"],
    // case 2: the fine owed is worth −12; 100 − 98.6 − 12 − 500 = −510.6
    [[0, 6000, 100], { jama: 0, baki: 0 }, { jama: 0, baki: 510.6 }, "0.000", "0.000"],
    [[0, 6000, 700], { jama: 0, baki: 0 }, { jama: "89.400", baki: 0 }, "0.000", "0.000"],
    // case 3: RF = 8.1 − 5 + 2 = 5.1; RC = 30.6 + 50 = 80.6; 100 − 80.6 − 500 = −480.6
    [[5, 6000, 100], { jama: 0, baki: 0 }, { jama: 0, baki: 480.6 }, "5.100", "80.600"],
    [[12, 6000, 100], { jama: 0, baki: 0 }, { jama: 0, baki: 438.6 }, "-1.900", "38.600"],
    // case 4: fine 2 + 8.1 = 10.1 owed; cash 500 + 50 − 20 = 530 owed
    [[0, 0, 20], { jama: 0, baki: "10.100" }, { jama: 0, baki: "530.000" }, "0.000", "0.000"],
    [[0, 0, 600], { jama: 0, baki: "10.100" }, { jama: 50, baki: 0 }, "0.000", "0.000"],
  ])("paid fine, bhaw, paid cash %j", (paid, nFine, nCash, remainFine, remainCash) => {
    expect(run(pFine, pCash, oneLine(paid[1]), paid)).toEqual({
      nFine,
      nCash,
      remainFine,
      remainCash,
      newDate: "07/12/2023, 3:04:05 pm",
    });
  });
});

const clear = { jama: 0, baki: 0 };
const noTotals = { fine: "0.000", amount: "0.000", labor: "0.000" };

describe("edge cases", () => {
  test.each<[string, SettlementInputs, Partial<ReturnType<typeof settle>>]>([
    [
      "paying exactly what the invoice asks closes both accounts",
      { pFine: clear, pCash: clear, total: oneLine(0), payFine: 8.1, bhaw: 0, payCash: 50 },
      { nFine: clear, nCash: clear, remainFine: "0.000", remainCash: "0.000" },
    ],
    [
      "nothing paid and no rate: the invoice is owed",
      { pFine: clear, pCash: clear, total: oneLine(0), payFine: 0, bhaw: 0, payCash: 0 },
      { nFine: { jama: 0, baki: "8.100" }, nCash: { jama: 0, baki: "50.000" } },
    ],
    [
      // the fine paid and the previous account are taken off one after the
      // other; grouping them first would give a remaining cash of 251.740
      "remaining fine and cash in the order of working",
      {
        pFine: { jama: 0, baki: 0.6 },
        pCash: clear,
        total: { fine: "31.137", amount: "252.391", labor: "50.000" },
        payFine: 0.7,
        bhaw: 6500,
        payCash: 100,
      },
      { remainFine: "31.037", remainCash: "251.741", nCash: { jama: 0, baki: 151.741 } },
    ],
    [
      "a huge payment keeps plain decimal digits",
      { pFine: clear, pCash: clear, total: oneLine(6000), payFine: 0, bhaw: 6000, payCash: 1e22 },
      { nCash: { jama: "10000000000000000000000.000", baki: 0 } },
    ],
    [
      "a huge debt reads back as a number",
      { pFine: clear, pCash: clear, total: oneLine(6000), payFine: 0, bhaw: 6000, payCash: -1e22 },
      { nCash: { jama: 0, baki: 1e22 } },
    ],
  ])("%s", (_, inputs, expected) => {
    expect(settle(inputs, NOW)).toMatchObject(expected);
  });

  // −0.0004 in the customer's favour rounds to nothing: the account is 0 and 0,
  // never a -0 that would show as "-0" or travel into a backup file.
  test.each<[string, SettlementInputs, "nFine" | "nCash"]>([
    [
      "as credit",
      {
        pFine: { jama: 0, baki: "0.0004" },
        pCash: clear,
        total: oneLine(0),
        payFine: 8.1,
        bhaw: 0,
        payCash: 50,
      },
      "nFine",
    ],
    [
      "as credit in cash",
      {
        pFine: clear,
        pCash: { jama: 0, baki: 0.0004 },
        total: oneLine(6000),
        payFine: 0,
        bhaw: 6000,
        payCash: 98.6,
      },
      "nCash",
    ],
    [
      "as debt",
      {
        pFine: { jama: "0.0004", baki: 0 },
        pCash: clear,
        total: noTotals,
        payFine: 0,
        bhaw: 0,
        payCash: 0,
      },
      "nFine",
    ],
  ])(
    "a net position rounding to 0 from below, %s, gives the numbers 0 and 0",
    (_, inputs, account) => {
      const result = settle(inputs, NOW);
      expect(Object.is(result[account].jama, 0)).toBe(true);
      expect(Object.is(result[account].baki, 0)).toBe(true);
      expect(result.remainFine).toBe("0.000");
    },
  );

  test("a credit rounding to 0 from above is still written as text", () => {
    const result = run({ jama: 0.0004, baki: 0 }, clear, oneLine(0), [8.1, 0, 50]);
    expect(result.nFine).toEqual({ jama: "0.000", baki: 0 });
  });
});

describe("switching between the four cases", () => {
  const owing = { jama: 0, baki: 2 };
  const owingCash = { jama: 0, baki: 500 };
  const at = (paid: [number, number, number]) => run(owing, owingCash, oneLine(paid[1]), paid);

  test("rate, then fine paid, then both cleared", () => {
    // nothing paid, no rate: fine and cash owed as they stand
    expect(at([0, 0, 20])).toMatchObject({
      nFine: { jama: 0, baki: "10.100" },
      remainCash: "0.000",
    });
    // a rate alone: the fine account closes and the whole invoice is charged in cash
    expect(at([0, 6000, 20])).toMatchObject({
      nFine: { jama: 0, baki: 0 },
      nCash: { jama: 0, baki: 590.6 },
      remainFine: "0.000",
      remainCash: "0.000",
    });
    // a fine paid as well: the remaining fine and cash appear
    expect(at([5, 6000, 20])).toMatchObject({ remainFine: "5.100", remainCash: "80.600" });
    // both cleared again, -0 as much as 0
    expect(at([-0, -0, 20])).toMatchObject({ nFine: { jama: 0, baki: "10.100" } });
  });

  test("a fine paid however small is not 0", () => {
    expect(at([1e-9, 0, 0]).nFine).toEqual({ jama: 0, baki: 10.1 });
  });

  test.each([
    [5, 0],
    [0, 6000],
    [5, 6000],
    [0, 0],
  ])(
    "with paid fine %s and bhaw %s the paid cash never moves the fine account",
    (payFine, bhaw) => {
      const fineAccounts = [-600, 0, 20, 600, 1e9].map(
        (payCash) => at([payFine, bhaw, payCash]).nFine,
      );
      for (const nFine of fineAccounts) expect(nFine).toEqual(fineAccounts[0]);
    },
  );
});

describe("no customer chosen", () => {
  test.each([
    [5, 0, 20],
    [0, 6000, 700],
    [5, 6000, 100],
    [0, 0, 20],
  ])(
    "paid fine %s, bhaw %s, paid cash %s: accounts 0 and 0, nothing remaining",
    (payFine, bhaw, payCash) => {
      expect(run({}, {}, oneLine(bhaw), [payFine, bhaw, payCash])).toEqual({
        nFine: { jama: 0, baki: 0 },
        nCash: { jama: 0, baki: 0 },
        remainFine: "0.000",
        remainCash: "0.000",
        newDate: "07/12/2023, 3:04:05 pm",
      });
    },
  );

  test("a record lacking one side leaves that account at 0 and settles the other", () => {
    const result = run({ jama: 0 }, { jama: 0, baki: 500 }, oneLine(0), [5, 0, 20]);
    expect(result.nFine).toEqual({ jama: 0, baki: 0 });
    expect(result.nCash).toEqual({ jama: 0, baki: 530 });
  });
});

test("each run is stamped with its own time", () => {
  const inputs = { pFine: clear, pCash: clear, total: oneLine(0), payFine: 0, bhaw: 0, payCash: 0 };
  expect(settle(inputs, new Date(2024, 0, 31, 0, 0, 9)).newDate).toBe("31/01/2024, 12:00:09 am");
  expect(settle(inputs).newDate).toMatch(/^\d\d\/\d\d\/\d{4}, \d{1,2}:\d\d:\d\d [ap]m$/);
});
