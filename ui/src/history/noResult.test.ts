import { describe, expect, test } from "vitest";
import { ALL_DAYS } from "../lib/dateRange";
import { noResultText, type Narrowing } from "./noResult";

describe("the history's words for a filter that leaves nothing", () => {
  test.each<[string, Narrowing, string | undefined]>([
    ["a day", { day: "07/12/2023", customer: "", range: ALL_DAYS }, "No invoice on 07/12/2023"],
    [
      "a customer",
      { customer: " Asha ", range: ALL_DAYS },
      'No invoice for a customer matching "Asha"',
    ],
    [
      "a customer on a day",
      { day: "07/12/2023", customer: "9001", range: ALL_DAYS },
      'No invoice for a customer matching "9001" on 07/12/2023',
    ],
    [
      "a range",
      { customer: "", range: { from: "2023-12-01", to: "2023-12-31" } },
      "No invoice from 01/12/2023 up to 31/12/2023",
    ],
    [
      "an open end",
      { customer: "", range: { from: "", to: "2023-12-31" } },
      "No invoice up to 31/12/2023",
    ],
    ["nothing narrowing", { customer: "  ", range: ALL_DAYS }, undefined],
  ])("%s", (_, narrowing, text) => {
    expect(noResultText(narrowing)).toBe(text);
  });
});
