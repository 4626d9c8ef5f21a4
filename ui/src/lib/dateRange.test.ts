import { describe, expect, it, test } from "vitest";
import { dayKey, inRange, rangeRefusal, rangeText, type DayRange } from "./dateRange";

describe("the day of a stored date", () => {
  it.each([
    ["07/12/2023, 3:04:05 pm", "2023-12-07"],
    ["07/12/2023", "2023-12-07"],
    ["7/12/2023, 3:04:05 pm", undefined],
    ["2023-12-07T15:04", undefined],
    ["07/12/2023 3:04", undefined],
    [20231207, undefined],
    [undefined, undefined],
  ])("%j is %j", (date, day) => {
    expect(dayKey(date)).toBe(day);
  });
});

describe("a range of days", () => {
  it.each([
    ["2023-12-07", "", "", true],
    [undefined, "", "", true],
    [undefined, "2023-01-01", "", false],
    ["2023-12-07", "2023-12-07", "2023-12-07", true],
    ["2023-12-06", "2023-12-07", "", false],
    ["2023-12-08", "", "2023-12-07", false],
    ["2024-01-01", "2023-12-07", "2024-01-31", true],
  ])("%j in %j to %j: %s", (day, from, to, inside) => {
    expect(inRange(day, { from, to })).toBe(inside);
  });

  it.each([
    ["2023-12-07", "2023-12-31", "07/12/2023 to 31/12/2023"],
    ["2023-12-07", "", "from 07/12/2023"],
    ["", "2023-12-31", "up to 31/12/2023"],
    ["", "", "all dates"],
  ])("%j to %j reads %j", (from, to, text) => {
    expect(rangeText({ from, to })).toBe(text);
  });
});

describe("a range whose From is after its To", () => {
  test.each<[DayRange, string]>([
    [
      { from: "2023-12-31", to: "2023-12-07" },
      '"From" 31/12/2023 is after "To" 07/12/2023: put the earlier day in "From".',
    ],
    [{ from: "2024-01-01", to: "2023-12-31" }, expect.stringContaining("01/01/2024") as string],
    [{ from: "2023-12-07", to: "2023-12-07" }, ""], // one day
    [{ from: "2023-12-07", to: "2023-12-31" }, ""],
    [{ from: "2023-12-31", to: "" }, ""],
    [{ from: "", to: "2023-12-07" }, ""],
  ])("%j", (range, refusal) => {
    expect(rangeRefusal(range)).toEqual(refusal);
  });
});
