import { describe, expect, it } from "vitest";
import { customerMatches, customerQuery, nameMatches, nameQuery } from "./finding";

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
    expect(nameMatches(named(name), nameQuery(typed))).toBe(found);
  });
});

describe("finding a name across Latin and Devanagari letters", () => {
  it.each([
    ["रमेश", "ramesh", true],
    ["Ramesh Kumar", "रमेश", true],
    ["रमेश कुमार", "Ramesh Kumar", true],
    ["राजेश कुमार", "rajesh", true],
    ["राजेश कुमार", "kumar", true],
    ["सुनीता", "sunita", true],
    ["सुनीता", "suneeta", true],
    ["Sunita", "सुनीता", true],
    ["दीपक ज्वैलर्स", "deepak", true],
    ["लक्ष्मी", "laxmi", true],
    ["कृष्णा", "krishna", true],
    ["श्री गणेश", "shri ganesh", true],
    ["संजय", "sanjay", true],
    ["Zafar", "ज़फ़र", true],
    ["सूरज", "sooraj", true],
    ["रमेश", "rm", true], // a part of the name, as it is typed
    ["रमेश", "suresh", false],
    ["सुरेश", "ramesh", false],
    ["Mohan Lal", "मोहन लाल", true],
    ["Mohan Lal", "लाल मोहन", false],
    // one letter's sound is too little to find across the scripts by
    ["रवि", "r", false],
    ["रवि", "a", false],
    // within one script, names are found as written, not by their sound
    ["Ramesh", "rmsh", false],
    ["रमेश", "रमश", false],
  ])("%j is found by %j: %s", (name, typed, found) => {
    expect(nameMatches(named(name), nameQuery(typed))).toBe(found);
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
