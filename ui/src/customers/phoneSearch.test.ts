import { describe, expect, it } from "vitest";
import type { CustomerRecord } from "../store/records";
import { phoneMatches, searchByPhone, searchNumberOf } from "./phoneSearch";

describe("phone search", () => {
  it.each([
    ["9876", 9876, true],
    ["09876", 9876, true],
    ["9876", 98765, false],
    ["98765", 9876, false],
    ["9.876e3", 9876, true],
    [9876, 9876, true],
    ["0", 0, true],
    ["", 0, true],
    ["98-76", 9876, false],
    ["abc", 0, false],
    [undefined, 0, false],
    [null, 0, false],
  ])("phone %j against %d: %s", (phone, searchNumber, matches) => {
    expect(phoneMatches(phone, searchNumber)).toBe(matches);
  });

  it("reads an empty box as 0", () => {
    expect(searchNumberOf("")).toBe(0);
    expect(searchNumberOf("00412")).toBe(412);
  });

  it("keeps every match in key order, from the whole list", () => {
    const customer = (id: number, p_no: string) =>
      ({ id, customerDetails: { name: `c${id}`, p_no } }) as CustomerRecord;
    const list = [customer(1, "412"), customer(2, "4120"), customer(3, "0412"), customer(4, "x")];
    expect(searchByPhone(list, 412).map((c) => c.id)).toEqual([1, 3]);
    expect(searchByPhone(list, 5)).toEqual([]);
  });
});
