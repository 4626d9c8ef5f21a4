import { describe, expect, it } from "vitest";
import { financialYear, LONGEST_NUMBER, nextNumber, prefixProblem } from "./numbers";

const at = (text: string) => new Date(`${text}T10:00:00`);

describe("the number series", () => {
  it.each([
    ["2025-03-31", "24-25"],
    ["2025-04-01", "25-26"],
    ["2026-01-15", "25-26"],
    ["1999-12-31", "99-00"],
    ["2000-04-01", "00-01"],
  ])("a day %s falls in the year %s", (day, year) => {
    expect(financialYear(at(day))).toBe(year);
  });

  it.each([
    [
      "a fresh series starts at 1",
      undefined,
      "2025-06-01",
      "VA/25-26/0001",
      { year: "25-26", last: 1 },
    ],
    [
      "the same year goes on",
      { year: "25-26", last: 41 },
      "2026-03-31",
      "VA/25-26/0042",
      { year: "25-26", last: 42 },
    ],
    [
      "1 April starts the new year at 1",
      { year: "25-26", last: 41 },
      "2026-04-01",
      "VA/26-27/0001",
      { year: "26-27", last: 1 },
    ],
    [
      "a clock set back goes on in the later year",
      { year: "26-27", last: 3 },
      "2026-03-30",
      "VA/26-27/0004",
      { year: "26-27", last: 4 },
    ],
    [
      "a year skipped starts at 1",
      { year: "23-24", last: 900 },
      "2025-05-01",
      "VA/25-26/0001",
      { year: "25-26", last: 1 },
    ],
    [
      "the century turns",
      { year: "99-00", last: 7 },
      "2000-04-01",
      "VA/00-01/0001",
      { year: "00-01", last: 1 },
    ],
    [
      "past 9999 takes a fifth digit",
      { year: "25-26", last: 9999 },
      "2025-06-01",
      "VA/25-26/10000",
      { year: "25-26", last: 10000 },
    ],
  ])("%s", (_, state, now, number, next) => {
    expect(nextNumber("VA", state, at(now))).toEqual({ number, state: next });
  });

  it("never gives a number longer than 16 characters", () => {
    const { number } = nextNumber("ABCD", { year: "25-26", last: 99_998 }, at("2025-06-01"));
    expect(number).toBe("ABCD/25-26/99999");
    expect(number.length).toBe(LONGEST_NUMBER);
    expect(() => nextNumber("ABCD", { year: "25-26", last: 99_999 }, at("2025-06-01"))).toThrow(
      /all 99999/,
    );
  });

  it.each([
    ["VA", undefined],
    ["R-1/", undefined],
    ["", /empty/],
    ["VA 1", /only letters, digits/],
    ["₹A", /only letters, digits/],
    ["ABCDE", /longer than 4/],
  ])("the prefix %j", (prefix, problem) => {
    if (problem) {
      expect(prefixProblem(prefix)).toMatch(problem);
      expect(() => nextNumber(prefix, undefined, at("2025-06-01"))).toThrow(problem);
    } else expect(prefixProblem(prefix)).toBeUndefined();
  });
});
