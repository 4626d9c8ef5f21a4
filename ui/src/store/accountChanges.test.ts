import { describe, expect, it } from "vitest";
import { accountsMoved, accountsMovedBack, entryChange, entryProblem } from "./accountChanges";
import type { Accounts, EntryFigures, EntryKind } from "./records";

const NONE: EntryFigures = { cash: 0, weight: 0, tunch: 0, fine: 0, bhaw: 0 };
// owes 2 of fine, and 500 in cash, as a customer form and a settlement leave them
const OWES: Accounts = { fine: { jama: 0, baki: 2 }, cash: { jama: 0, baki: "500" } };

describe("what each kind of entry moves", () => {
  it.each<[string, EntryKind, Partial<EntryFigures>, string, string, Accounts]>([
    [
      "cash received",
      "cashIn",
      { cash: 200 },
      "0.000",
      "200.000",
      { fine: OWES.fine, cash: { jama: 0, baki: 300 } },
    ],
    [
      "cash received past the debt",
      "cashIn",
      { cash: 750.5 },
      "0.000",
      "750.500",
      { fine: OWES.fine, cash: { jama: "250.500", baki: 0 } },
    ],
    [
      "cash paid out",
      "cashOut",
      { cash: 100 },
      "0.000",
      "-100.000",
      { fine: OWES.fine, cash: { jama: 0, baki: 600 } },
    ],
    [
      "metal received: fine as on an invoice line",
      "metalIn",
      { weight: 10.5, tunch: 91.6 },
      "9.618",
      "0.000",
      { fine: { jama: "7.618", baki: 0 }, cash: OWES.cash },
    ],
    [
      "metal given",
      "metalOut",
      { weight: 1, tunch: 99.5 },
      "-0.995",
      "0.000",
      { fine: { jama: 0, baki: 2.995 }, cash: OWES.cash },
    ],
    [
      "fine into cash at the Bhaw",
      "fineToCash",
      { fine: 2, bhaw: 6000 },
      "-2.000",
      "12.000",
      { fine: { jama: 0, baki: 4 }, cash: { jama: 0, baki: 488 } },
    ],
    [
      "cash into fine at the Bhaw",
      "cashToFine",
      { fine: 2, bhaw: 6000 },
      "2.000",
      "-12.000",
      { fine: { jama: 0, baki: 0 }, cash: { jama: 0, baki: 512 } },
    ],
    [
      "a debt settled exactly closes the account",
      "cashIn",
      { cash: 500 },
      "0.000",
      "500.000",
      { fine: OWES.fine, cash: { jama: 0, baki: 0 } },
    ],
  ])("%s", (_, kind, typed, fine, cash, after) => {
    const figures = { ...NONE, ...typed };
    expect(entryProblem(kind, figures)).toBeUndefined();
    const change = entryChange(kind, figures);
    expect(change).toEqual({ fine, cash });
    const moved = accountsMoved(OWES, { fine: Number(fine), cash: Number(cash) });
    expect(moved).toEqual(after);
    // an account the entry does not move stays exactly as it was stored
    if (fine === "0.000") expect(moved.fine).toBe(OWES.fine);
    // and taking it back gives the accounts exactly as they were
    expect(accountsMovedBack(moved, { from: OWES, to: moved })).toEqual(OWES);
  });

  it.each<[EntryKind, Partial<EntryFigures>, RegExp]>([
    ["cashIn", {}, /cash amount must be a number above 0/],
    ["cashOut", { cash: -5 }, /cash amount/],
    ["metalIn", { weight: 5, tunch: 101 }, /tunch must be above 0 and at most 100/],
    ["metalOut", { weight: 0.0001, tunch: 1 }, /works out to 0.000/],
    ["fineToCash", { fine: 1 }, /Bhaw must be/],
    ["cashToFine", { fine: Number.NaN, bhaw: 6000 }, /fine must be/],
  ])("%s with %j is refused", (kind, typed, problem) => {
    expect(entryProblem(kind, { ...NONE, ...typed })).toMatch(problem);
  });
});

describe("taking back what a write moved", () => {
  const before: Accounts = { fine: { jama: 0, baki: 2 }, cash: { jama: "10", baki: "510" } };
  const after: Accounts = { fine: { jama: "1.900", baki: 0 }, cash: { jama: 0, baki: 438.6 } };

  it("gives the accounts exactly as stored before, when nothing moved them since", () => {
    expect(accountsMovedBack(after, { from: before, to: after })).toEqual(before);
  });

  it("takes back only the difference from accounts moved since", () => {
    // 100 received in cash after the write
    const now: Accounts = { fine: after.fine, cash: { jama: 0, baki: 338.6 } };
    expect(accountsMovedBack(now, { from: before, to: after })).toEqual({
      fine: before.fine,
      cash: { jama: 0, baki: 400 },
    });
  });
});
