import { describe, expect, it } from "vitest";
import { customerMatches, customerQuery, foldName, nameMatches } from "./finding";

const named = (name: unknown, p_no: unknown = "9000000001") => ({ name, p_no }) as never;

describe("finding a customer by name", () => {
  it.each([
    ["Asha Jewellers", "asha", true],
    ["Asha Jewellers", "JEWEL", true],
    ["Asha Jewellers", "a j", true],
    ["Asha   Jewellers", "asha jewellers", true],
    ["Asha Jewellers", "asha    jewellers", true],
    ["Asha Jewellers", "  jewellers  ", true],
    ["Asha\u00a0Jewellers", "asha jewellers", true],
    ["Asha Jewellers", "ashaj", false],
    ["Asha Jewellers", "", true],
    ["सीता देवी ज्वैलर्स", "देवी", true],
    ["सीता  देवी", "सीता देवी", true],
    ["सीता देवी", "देवी सीता", false],
    // the same word typed with and without a zero-width joiner
    ["क्‍ष", "क्ष", true],
    // a nukta letter in one code point and as a letter with its mark
    ["\u0958ामत", "\u0915\u093cामत", true],
    ["Ravi ₹ Gold", "₹ gold", true],
    [undefined, "a", false],
    [42, "4", false],
  ])("%j holds %j: %s", (name, typed, found) => {
    expect(nameMatches(named(name), foldName(typed))).toBe(found);
  });
});

describe("finding a customer by name or phone, in one box", () => {
  it.each([
    ["98765", "Asha", "09876543210", true],
    ["98765", "Asha", "9000000001", false],
    ["98765 43210", "Asha", "9876543210", true],
    ["+91-98765", "Asha", "9198765", true],
    ["asha", "Asha", "111", true],
    ["asha 2", "Asha 21", "111", true],
    // a number in a name is found as a name, and digits as a phone
    ["21", "Asha 21", "111", true],
    ["12", "Asha", 9120, true],
    ["9x", "Asha", "9000", false],
  ])("%j finds %j with phone %j: %s", (typed, name, phone, found) => {
    expect(customerMatches(named(name, phone), customerQuery(typed))).toBe(found);
  });
});
