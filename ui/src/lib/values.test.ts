import { describe, expect, test } from "vitest";
import {
  dateTimeText,
  indianGrouping,
  dayFieldText,
  pickedDateTimeText,
  readBack,
  readDayText,
  readDecimal,
  round3,
  roundedText,
  rupeesText,
  toFixed3,
} from "./values";

describe("toFixed3", () => {
  test.each([
    [0, "0.000"],
    [-0, "0.000"],
    [12.5, "12.500"],
    [8.1, "8.100"],
    [1.0005, "1.000"], // the binary value lies just below the half
    [1.0015, "1.002"], // and this one just above
    [0.0005, "0.001"], // exact in binary? no: just above the half
    [2.5e-3, "0.003"],
    [-2.5e-3, "-0.003"], // halves go away from zero on both sides
    [0.125, "0.125"],
    [0.0625, "0.063"], // an exact binary half rounds away from zero
    [-0.0625, "-0.063"],
    [-1.25, "-1.250"],
    [-0.0004, "0.000"], // rounds to zero from below
    [-0.0005, "-0.001"],
    [123456789.123456, "123456789.123"],
    [1e21, "1000000000000000000000.000"],
    [-1e21, "-1000000000000000000000.000"],
    [1.7976931348623157e308, `${BigInt(1.7976931348623157e308)}.000`],
    [1e-7, "0.000"],
  ])("%s -> %s", (value, text) => {
    expect(toFixed3(value)).toBe(text);
  });

  test("not a number stays visible as such", () => {
    expect(toFixed3(NaN)).toBe("NaN");
  });
});

describe("readDecimal", () => {
  test.each<[unknown, number]>([
    [5, 5],
    [-0.5, -0.5],
    ["", 0],
    ["  ", 0],
    ["12.500", 12.5],
    ["-3", -3],
    ["007", 7],
    [".5", 0.5],
    ["1e3", 1000],
    ["-1.5E-2", -0.015],
  ])("%j -> %s", (value, number) => {
    expect(readDecimal(value)).toBe(number);
  });

  test.each<unknown>(["abc", "0x10", "1,000", "Infinity", null, undefined, {}, true])(
    "%j is no decimal",
    (value) => {
      expect(readDecimal(value)).toBeNaN();
    },
  );
});

describe("roundedText to paise", () => {
  test.each<[unknown, string | undefined]>([
    [0, "0.00"],
    ["", "0.00"],
    [123456.5, "123456.50"],
    ["123456.505", "123456.51"], // the shown half, though its binary value lies below
    [123456.505, "123456.51"],
    ["123456.504", "123456.50"],
    ["-1.005", "-1.01"], // away from zero
    ["-0.004", "0.00"], // no minus on what rounds to zero
    ["0.995", "1.00"], // the carry reaches the rupees
    ["99.999", "100.00"],
    [".5", "0.50"],
    ["007", "7.00"],
    ["1e3", "1000.00"],
    [1e21, "1000000000000000000000.00"],
    [Number.MAX_SAFE_INTEGER, "9007199254740991.00"],
    [`${"9".repeat(40)}.995`, `1${"0".repeat(40)}.00`],
    ["abc", undefined],
    [null, undefined],
    [undefined, undefined],
    [Infinity, undefined],
    [NaN, undefined],
  ])("%j -> %j", (value, text) => {
    expect(roundedText(value, 2)).toBe(text);
  });

  test("no places rounds to whole rupees", () => {
    expect(roundedText("2.5", 0)).toBe("3");
    expect(roundedText("-2.49", 0)).toBe("-2");
  });
});

describe("read-back numbers", () => {
  test("trailing zeros go and -0 never appears", () => {
    expect(readBack("-12.500")).toBe(-12.5);
    expect(Object.is(readBack("-0.000"), 0)).toBe(true);
    expect(Object.is(readBack("0.000"), 0)).toBe(true);
    expect(Object.is(round3(-0.0004), 0)).toBe(true);
    expect(round3(5.1000000001)).toBe(5.1);
  });
});

describe("dateTimeText", () => {
  test.each([
    [new Date(2023, 11, 7, 0, 4, 5), "07/12/2023, 12:04:05 am"],
    [new Date(2023, 11, 7, 11, 59, 59), "07/12/2023, 11:59:59 am"],
    [new Date(2023, 11, 7, 12, 0, 0), "07/12/2023, 12:00:00 pm"],
    [new Date(2024, 0, 31, 15, 4, 5), "31/01/2024, 3:04:05 pm"],
  ])("%s", (at, text) => {
    expect(dateTimeText(at)).toBe(text);
  });
});

describe("pickedDateTimeText", () => {
  test.each([
    ["2023-12-07T15:05", "07/12/2023, 3:05:00 pm"],
    ["2023-12-07T00:30", "07/12/2023, 12:30:00 am"],
    ["2024-02-29T12:00", "29/02/2024, 12:00:00 pm"],
  ])("%s", (value, text) => {
    expect(pickedDateTimeText(value)).toBe(text);
  });

  test.each(["", "  ", "not a date"])("%j gives nothing", (value) => {
    expect(pickedDateTimeText(value)).toBeUndefined();
  });
});

describe("days typed as DD/MM/YYYY", () => {
  test.each([
    ["07/12/2023", "2023-12-07", "07/12/2023"],
    ["7/1/2024", "2024-01-07", "07/01/2024"],
    [" 29/02/2024 ", "2024-02-29", "29/02/2024"],
  ])("%j is %s, shown again as %s", (text, day, shown) => {
    expect(readDayText(text)).toBe(day);
    expect(dayFieldText(day)).toBe(shown);
  });

  test.each(["", "07/12/23", "2023-12-07", "29/02/2023", "31/04/2024", "00/01/2024", "07.12.2023"])(
    "%j names no day",
    (text) => {
      expect(readDayText(text)).toBeUndefined();
    },
  );

  test.each(["", "2023-13-01", "07/12/2023"])("the field's %j shows nothing", (day) => {
    expect(dayFieldText(day)).toBe("");
  });
});

describe("indianGrouping", () => {
  test.each([
    ["0", "0"],
    ["999", "999"],
    ["1000", "1,000"],
    ["12345", "12,345"],
    ["123456", "1,23,456"],
    ["1234567", "12,34,567"],
    ["12345678", "1,23,45,678"],
    ["123456789012", "1,23,45,67,89,012"],
  ])("%s -> %s", (digits, grouped) => {
    expect(indianGrouping(digits)).toBe(grouped);
  });
});

describe("rupeesText", () => {
  test.each<[unknown, string]>([
    [123456.5, "1,23,456.50"],
    ["123456.505", "1,23,456.51"],
    ["8.100", "8.10"],
    [0, "0.00"],
    ["", "0.00"],
    ["-1500", "-1,500.00"],
    [1e21, "1,00,00,00,00,00,00,00,00,00,000.00"],
    ["abc", "abc"], // no number: as stored
    [undefined, ""],
  ])("%j -> %s", (value, text) => {
    expect(rupeesText(value)).toBe(text);
  });
});
