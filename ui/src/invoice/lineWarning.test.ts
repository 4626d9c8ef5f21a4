import { describe, expect, test } from "vitest";
import type { PurchaseLine } from "../store/records";
import { lineWarning } from "./lineWarning";
import { newLine, updateLine } from "./lineMath";

const line = newLine({ id: 1, itemName: "Chain", itemQty: 5 }, 1);

describe("the warning of a line", () => {
  test.each<[string, Partial<PurchaseLine>, string | undefined]>([
    ["a new line", line, undefined],
    ["figures at 0.000", { net_wt: "0.000", fine: "0.000", laborCharge: "0.000" }, undefined],
    // a net weight that rounds to zero from below is written 0.000
    ["a difference that rounds to 0", { net_wt: "0.000" }, undefined],
    ["net weight alone", { net_wt: "-91.400", fine: "0.000" }, "Net weight below 0"],
    ["net weight and fine", { net_wt: "-1.000", fine: "-0.900" }, "Net weight and fine below 0"],
    [
      "all three",
      { net_wt: "-1.000", fine: "-0.900", laborCharge: "-2.000" },
      "Net weight, fine and labour below 0",
    ],
    ["labour alone, from a negative rate", { laborCharge: "-5.000" }, "Labour below 0"],
    ["a stored line with odd values", { net_wt: undefined, fine: "x" }, undefined],
  ])("%s", (_, figures, warning) => {
    expect(lineWarning({ ...line, ...figures })).toBe(warning);
  });

  test("the figures typed one column off give the warning", () => {
    // weight left empty, 0.2 in packing, 91.6 in purity
    const typed = updateLine(updateLine(line, "panni", "0.2"), "tunch", "91.6");
    expect(typed.net_wt).toBe("-0.200");
    expect(lineWarning(typed)).toBe("Net weight and fine below 0");
  });
});
