import { describe, expect, test } from "vitest";
import type { PurchaseLine } from "../store/records";
import { newLine, totals, updateLine, type EnteredKey } from "./lineMath";

const LAYOUT = [
  "id",
  "name",
  "addedQty",
  "wt",
  "panni",
  "net_wt",
  "tunch",
  "fine",
  "laborRate",
  "laborCharge",
];

const ring = { itemName: "Ring", itemQty: 2, id: 7 };

/** A fresh line of `addedQty` pieces with the entries typed in the order given. */
function typed(addedQty: number, entries: [EnteredKey, number | string][]): PurchaseLine {
  return entries.reduce(
    (line, [key, value]) => updateLine(line, key, value),
    newLine(ring, addedQty),
  );
}

/** A line as held after editing, with only the fields the totals read. */
function edited(fine: string, laborCharge: string): PurchaseLine {
  return { ...newLine(ring, 1), fine, laborCharge };
}

const first = typed(2, [
  ["wt", 10],
  ["panni", 0.5],
  ["tunch", 90],
  ["laborRate", 5000],
]);
const second = typed(1, [
  ["wt", 25.35],
  ["panni", 0.2],
  ["tunch", 91.6],
  ["laborRate", 700],
]);

describe("newLine", () => {
  test.each([
    [5, 5], // more than in stock is still taken
    [1, 1],
    [0, 0],
    [-3, 0], // nothing taken below 0
  ])("%s pieces typed -> addedQty %s", (quantity, addedQty) => {
    const line = newLine(ring, quantity);
    const zeros = Object.fromEntries(LAYOUT.map((key) => [key, 0]));
    expect(line).toEqual({ ...zeros, id: 7, name: "Ring", addedQty });
    expect(Object.keys(line)).toEqual(LAYOUT);
  });
});

describe("updateLine", () => {
  test.each<[string, PurchaseLine, string, string, string]>([
    ["2 pieces, 10 less 0.5 each, 90%, 5000", first, "9.000", "8.100", "50.000"],
    ["1 piece, 25.35 less 0.2, 91.6%, 700", second, "25.150", "23.037", "17.745"],
    ["only a weight typed", typed(2, [["wt", 10]]), "10.000", "0.000", "0.000"],
    // unrounded net 10.0006 would give 7.500; the net weight as shown, 10.001, gives 7.501
    [
      "fine from the rounded net weight",
      typed(1, [
        ["wt", 10.0006],
        ["tunch", 75],
      ]),
      "10.001",
      "7.501",
      "0.000",
    ],
    [
      "more packing than weight",
      typed(2, [
        ["wt", 1],
        ["panni", 1],
        ["tunch", 90],
        ["laborRate", -100],
      ]),
      "-1.000",
      "-0.900",
      "-0.100",
    ],
  ])("%s", (_, line, netWt, fine, laborCharge) => {
    expect(line).toMatchObject({ net_wt: netWt, fine, laborCharge });
  });

  test("the entries become numbers, typed text and numbers alike", () => {
    const fromText = typed(2, [
      ["wt", "10"],
      ["panni", ".5"],
      ["tunch", "090"],
      ["laborRate", "5e3"],
    ]);
    expect(fromText).toEqual(first);
    expect(fromText).toMatchObject({ wt: 10, panni: 0.5, tunch: 90, laborRate: 5000 });
  });

  test.each(["", "abc"])("a field cleared or holding %j is 0 and the line follows", (text) => {
    const line = updateLine(first, "tunch", text);
    expect(line).toMatchObject({ tunch: 0, net_wt: "9.000", fine: "0.000", laborCharge: "50.000" });
  });

  test("leaves the given line alone and keeps the field order", () => {
    const fresh = newLine(ring, 2);
    const line = updateLine(fresh, "wt", 10);
    expect(fresh).toEqual(newLine(ring, 2));
    expect(Object.keys(line)).toEqual(LAYOUT);
  });
});

describe("totals", () => {
  test.each<[string, PurchaseLine[], number, string, string, string]>([
    ["the two example lines at 6000", [first, second], 6000, "31.137", "254.567", "67.745"],
    ["with no rate the amount is the labour", [first, second], 0, "31.137", "67.745", "67.745"],
    ["no lines", [], 6000, "0.000", "0.000", "0.000"],
    ["a line never edited counts 0", [newLine(ring, 3), first], 6000, "8.100", "98.600", "50.000"],
    [
      "negative lines are summed",
      [first, edited("-10.000", "-60.000")],
      1000,
      "-1.900",
      "-11.900",
      "-10.000",
    ],
    // rounding 0.125 × 5.5 first would give 0.688 + 1.003 = 1.691
    ["amount from the unrounded sums", [edited("0.125", "1.003")], 5500, "0.125", "1.690", "1.003"],
  ])("%s", (_, lines, bhaw, fine, amount, labor) => {
    expect(totals(lines, bhaw)).toEqual({ fine, amount, labor });
  });
});
