import { describe, expect, it } from "vitest";
import {
  EXPECTED,
  readBalance,
  readPhone,
  readQuantity,
  readSide,
  readText,
  type SheetCell,
} from "./cellValues";

const text = (t: string): SheetCell => ({ text: t });
const num = (n: number, shown = String(n)): SheetCell => ({ text: shown, number: n });

describe("reading one side of an account", () => {
  it.each<[string, SheetCell | undefined, "cash" | "fine", number | string | undefined]>([
    ["an empty cell is a side never typed into", text("  "), "cash", 0],
    ["a missing cell likewise", undefined, "fine", 0],
    ["Indian grouping", text("1,23,456.50"), "cash", "123456.50"],
    ["western grouping", text("123,456"), "cash", "123456"],
    ["rupee sign and space", text("₹ 500"), "cash", "500"],
    ["Rs. before", text("Rs.1,200"), "cash", "1200"],
    ["the /- after whole rupees", text("500/-"), "cash", "500"],
    ["a weight with g", text("12.345 g"), "fine", "12.345"],
    ["a weight with gm", text("12.345gm"), "fine", "12.345"],
    ["a bare weight", text("12.345"), "fine", "12.345"],
    ["Devanagari digits", text("१२.५"), "fine", "12.5"],
    ["a leading point", text(".5"), "fine", "0.5"],
    ["a negative amount is kept as typed", text("-20"), "cash", "-20"],
    ["a workbook's number", num(2.5), "fine", "2.5"],
    ["a workbook's number shown grouped", num(123456.5, "1,23,456.50"), "cash", "123456.5"],
    ["a tiny number, never in exponent form", num(1e-7), "fine", "0.0000001"],
    ["malformed grouping", text("1,2,3"), "cash", undefined],
    ["letters", text("five hundred"), "cash", undefined],
    ["grams in a cash column", text("12 g"), "cash", undefined],
    ["a rupee sign in a fine column", text("₹ 12"), "fine", undefined],
    ["two points", text("1.2.3"), "fine", undefined],
  ])("%s", (_, cell, unit, expected) => {
    const read = readSide(cell, unit);
    expect(read.ok ? read.value : undefined).toEqual(expected);
  });

  it("refuses a marker, which only a balance column takes", () => {
    expect(readSide(text("500 Dr"), "cash")).toEqual({ ok: false, expected: EXPECTED.plainSide });
  });

  it("says what it wanted of a formula without its result", () => {
    expect(readSide({ text: "", formula: "=B2*2" }, "cash")).toEqual({
      ok: false,
      expected: EXPECTED.formula,
    });
  });
});

describe("reading a balance marked with its side", () => {
  it.each<[string, SheetCell, "cash" | "fine", object | undefined]>([
    ["Dr is what the customer owes", text("500 Dr"), "cash", { jama: 0, baki: "500" }],
    ["Cr is what the shop holds", text("2.5 Cr"), "fine", { jama: "2.5", baki: 0 }],
    ["Jama and Baki as words", text("₹ 1,200 Jama"), "cash", { jama: "1200", baki: 0 }],
    ["in Devanagari", text("१२ बाकी"), "fine", { jama: 0, baki: "12" }],
    ["marker first", text("Dr 40"), "cash", { jama: 0, baki: "40" }],
    ["marker with a point, weight with g", text("3.1 g Cr."), "fine", { jama: "3.1", baki: 0 }],
    ["zero needs no marker", text("0.00"), "cash", { jama: 0, baki: 0 }],
    ["empty is settled", text(""), "cash", { jama: 0, baki: 0 }],
    ["a number formatted with its marker", num(-75, "75.00 Dr"), "cash", { jama: 0, baki: "75" }],
    ["a bare amount says no side", text("500"), "cash", undefined],
    ["a bare number says no side", num(500), "cash", undefined],
    ["a minus with a marker is unclear", text("-500 Dr"), "cash", undefined],
    ["no amount at all", text("Dr"), "cash", undefined],
  ])("%s", (_, cell, unit, expected) => {
    const read = readBalance(cell, unit);
    expect(read.ok ? read.value : undefined).toEqual(expected);
  });
});

describe("reading a phone number", () => {
  it.each<[string, SheetCell, string | undefined]>([
    ["digits", text("9876543210"), "9876543210"],
    ["leading zeros kept", text("09876543210"), "09876543210"],
    ["spaces and hyphens out", text("98765 43210"), "9876543210"],
    ["country code", text("+91-98765-43210"), "919876543210"],
    ["brackets", text("(022) 2345 6789"), "02223456789"],
    ["text mark", text("'0987"), "0987"],
    ["a workbook number with a zero-padding format", num(987654321, "0987654321"), "0987654321"],
    [
      "a long workbook number shown in exponent form",
      num(919876543210, "9.19877E+11"),
      "919876543210",
    ],
    ["empty", text(""), undefined],
    ["letters", text("call me"), undefined],
    ["a fraction", num(98.5), undefined],
  ])("%s", (_, cell, expected) => {
    const read = readPhone(cell);
    expect(read.ok ? read.value : undefined).toBe(expected);
  });
});

describe("reading names and quantities", () => {
  it.each<[SheetCell, string | undefined]>([
    [text("  राम लाल "), "राम लाल"],
    [text(""), undefined],
    [{ text: "", formula: "=A1" }, undefined],
  ])("name %j", (cell, expected) => {
    const read = readText(cell);
    expect(read.ok ? read.value : undefined).toBe(expected);
  });

  it.each<[SheetCell, number | undefined]>([
    [text("12"), 12],
    [text("1,200 pcs"), 1200],
    [text("५ नग"), 5],
    [num(3), 3],
    [text("12.000"), 12],
    [text("0"), undefined],
    [text("2.5 pcs"), undefined],
    [num(1.5), undefined],
    [num(-2), undefined],
    [text("-2"), undefined],
    [text("a dozen"), undefined],
    [text(""), undefined],
  ])("quantity %j", (cell, expected) => {
    const read = readQuantity(cell);
    expect(read.ok ? read.value : undefined).toBe(expected);
  });
});
