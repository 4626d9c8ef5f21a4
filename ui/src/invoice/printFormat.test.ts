import { describe, expect, test } from "vitest";
import { amountInWords } from "./printFormat";

describe("amountInWords", () => {
  test.each<[unknown, string]>([
    ["123456.50", "Rupees One Lakh Twenty-Three Thousand Four Hundred Fifty-Six and paise fifty"],
    [0, "Rupees Zero"],
    ["", "Rupees Zero"],
    ["0.000", "Rupees Zero"],
    ["0.004", "Rupees Zero"], // below half a paisa
    ["0.500", "Rupees Zero and paise fifty"],
    ["0.05", "Rupees Zero and paise five"],
    ["0.995", "Rupees One"], // the paise carry into the rupees
    [1, "Rupees One"],
    [19.19, "Rupees Nineteen and paise nineteen"],
    [20, "Rupees Twenty"],
    [99, "Rupees Ninety-Nine"],
    [100, "Rupees One Hundred"],
    [101, "Rupees One Hundred One"],
    [1000, "Rupees One Thousand"],
    [100000, "Rupees One Lakh"],
    [100001, "Rupees One Lakh One"],
    [9999999, "Rupees Ninety-Nine Lakh Ninety-Nine Thousand Nine Hundred Ninety-Nine"],
    [10000000, "Rupees One Crore"],
    [
      "12345678.9",
      "Rupees One Crore Twenty-Three Lakh Forty-Five Thousand Six Hundred Seventy-Eight and paise ninety",
    ],
    [1e9, "Rupees One Hundred Crore"],
    [1e12, "Rupees One Lakh Crore"],
    [1e14, "Rupees One Crore Crore"],
    [
      Number.MAX_SAFE_INTEGER, // 90,07,19,92,54,74,09,91
      "Rupees Ninety Crore Seven Lakh Nineteen Thousand Nine Hundred Twenty-Five Crore " +
        "Forty-Seven Lakh Forty Thousand Nine Hundred Ninety-One",
    ],
    [1e21, "Rupees One Crore Crore Crore"],
    ["-1500.25", "Minus Rupees One Thousand Five Hundred and paise twenty-five"],
    ["-0.001", "Rupees Zero"],
  ])("%j", (value, words) => {
    expect(amountInWords(value)).toBe(words);
  });

  test("the largest number a field can hold is said in full", () => {
    // 309 digits: a leading 1 and 44 groups of seven, each group closed by "Crore"
    const words = amountInWords(Number.MAX_VALUE)!;
    expect(words).toMatch(
      /^Rupees One Crore Seventy-Nine Lakh Seventy-Six Thousand Nine Hundred Thirty-One Crore /,
    );
    expect(words.match(/ Crore/g)).toHaveLength(44);
    expect(words).toMatch(/ Crore Crore$/);
  });

  test.each<unknown>(["abc", "1,000", null, undefined, {}, Infinity, NaN])(
    "%j is no number and has no words",
    (value) => {
      expect(amountInWords(value)).toBeUndefined();
    },
  );
});
