import { describe, expect, it } from "vitest";
import {
  backupFileName,
  backupText,
  checkedRecords,
  dateTag,
  readBackup,
  targetStore,
  unreadFile,
} from "./storeFile";
import type { StoreName } from "../store/records";

describe("backup file names", () => {
  it.each([
    [new Date(2023, 11, 7, 15, 4, 5), "ThuDec072023"],
    [new Date(2024, 1, 29, 0, 0, 0), "ThuFeb292024"],
    [new Date(2026, 0, 1, 23, 59, 59), "ThuJan012026"],
    [new Date(2025, 5, 15, 12), "SunJun152025"],
  ])("%s is tagged %s", (at, tag) => {
    expect(dateTag(at)).toBe(tag);
  });

  it("names the file after the store and the day", () => {
    expect(backupFileName("Customers", new Date(2023, 11, 7))).toBe("Customers-ThuDec072023.json");
  });

  it.each<[string, StoreName | undefined]>([
    ["Customers-ThuDec072023.json", "Customers"],
    ["Customers-ThuDec072023 (1).json", "Customers"],
    ["Stocks-anything.json", "Stocks"],
    ["Invoices-.json", "Invoices"],
    ["Invoices-a-b.json", "Invoices"],
    ["Customers.json", undefined],
    ["customers-ThuDec072023.json", undefined],
    ["CUSTOMERS-ThuDec072023.json", undefined],
    ["Customer-ThuDec072023.json", undefined],
    [" Customers-ThuDec072023.json", undefined],
    ["-Customers.json", undefined],
    ["", undefined],
  ])("%j goes to %s", (name, store) => {
    expect(targetStore(name)).toBe(store);
  });
});

describe("backup file content", () => {
  it("writes the records compactly, every value in its stored form, and reads them back as they were", () => {
    const records = [
      {
        customerDetails: { name: "सीता ज्वैलर्स ₹", p_no: "0987" },
        cash: { jama: "125.000", baki: 0 },
        fine: { jama: "", baki: 12.5 },
        date: "07/12/2023, 3:04:05 pm",
        id: 1,
      },
      { id: 4, odd: [null, true, { nested: "x" }] },
    ];
    const text = backupText(records);
    expect(text).toBe(
      '[{"customerDetails":{"name":"सीता ज्वैलर्स ₹","p_no":"0987"},"cash":{"jama":"125.000","baki":0},' +
        '"fine":{"jama":"","baki":12.5},"date":"07/12/2023, 3:04:05 pm","id":1},' +
        '{"id":4,"odd":[null,true,{"nested":"x"}]}]',
    );
    expect(backupText([])).toBe("[]");
    expect(readBackup("Customers-x.json", text)).toEqual({
      name: "Customers-x.json",
      content: records,
    });
  });

  it("says plainly that a file that is not JSON is no complete backup, then the parser's detail", () => {
    const read = readBackup("Stocks-x.json", '[{"itemName":"Ring",');
    expect(read).toEqual({ name: "Stocks-x.json", unreadable: expect.any(String) });
    const refused = checkedRecords("Stocks", read);
    expect(refused).toEqual({
      refused: expect.stringMatching(
        /^This file is not a complete backup file\. Nothing was written\.\nThe file Stocks-x\.json is not valid JSON \(SyntaxError: .*\)\.$/,
      ),
    });
    expect(checkedRecords("Stocks", unreadFile("Stocks-x.json", new Error("gone")))).toEqual({
      refused:
        "This file could not be read. Nothing was written.\n" +
        "The file Stocks-x.json could not be read (Error: gone).",
    });
  });
});

describe("checking a file before anything is written", () => {
  const stock = { itemName: "Ring", itemQty: 3, id: 1 };
  const customer = { customerDetails: { name: "Asha", p_no: "111" }, id: 2 };
  const invoice = { Invoice: { invoice: {}, date: "07/12/2023, 3:04:05 pm" }, id: 3 };

  it.each<[string, StoreName, unknown[]]>([
    ["stock items", "Stocks", [stock, { itemName: "", itemQty: -2 }]],
    ["stock values in forms no screen writes", "Stocks", [{ itemName: 5, itemQty: "3" }]],
    ["customers, with or without ids", "Customers", [customer, { customerDetails: { p_no: 9 } }]],
    ["invoices", "Invoices", [invoice]],
    ["nothing", "Invoices", []],
    [
      "text, negative, fractional and compound keys",
      "Stocks",
      [
        { ...stock, id: "a" },
        { ...stock, id: -1 },
        { ...stock, id: 2.5 },
        { ...stock, id: [1, "x"] },
        { ...stock, id: 999_999_999_999_999 },
        { ...stock, id: -1e300 },
      ],
    ],
  ])("accepts %s", (_case, store, content) => {
    const checked = checkedRecords(store, { name: `${store}-x.json`, content });
    expect(checked).toEqual({ records: content });
    if ("records" in checked) expect(checked.records).toBe(content);
  });

  it.each<[string, StoreName, unknown, RegExp]>([
    ["an object", "Stocks", { itemName: "Ring" }, /does not hold a list of records/],
    ["a number", "Stocks", 5, /does not hold a list of records/],
    ["null", "Customers", null, /does not hold a list of records/],
    ["a text", "Invoices", "[]", /does not hold a list of records/],
    ["a list with a number", "Stocks", [stock, 7], /record 2 of the file .* is 7, not a record/],
    ["a list with null", "Stocks", [null], /record 1 .* is null, not a record/],
    ["a list with a list", "Stocks", [[stock, stock]], /is \[\{"itemName".*…, not a record/],
    [
      "an id of null",
      "Stocks",
      [{ ...stock, id: null }],
      /id null, which cannot be a record's key/,
    ],
    ["an id of true", "Stocks", [{ ...stock, id: true }], /id true, which cannot/],
    ["an object id", "Stocks", [stock, { ...stock, id: { n: 1 } }], /record 2 .* id \{"n":1\}/],
    ["a list id holding null", "Stocks", [{ ...stock, id: [1, null] }], /id \[1,null\]/],
    // the store could number no new record after these
    ["an id of 10^15", "Stocks", [{ ...stock, id: 1e15 }], /id 1000000000000000, larger than/],
    ["an id of 2^53", "Customers", [{ ...customer, id: 2 ** 53 }], /Customers could number no new/],
    ["an id of 1e300", "Invoices", [invoice, { ...invoice, id: 1e300 }], /record 2 .* id 1e\+300/],
    [
      "invoices sent to Stocks",
      "Stocks",
      [invoice],
      /does not hold Stocks records: the record 1 .* has no itemName and itemQty/,
    ],
    [
      "a stock without quantity",
      "Stocks",
      [stock, { itemName: "Chain" }],
      /record 2 .* no itemName and itemQty/,
    ],
    [
      "stock items sent to Customers",
      "Customers",
      [stock],
      /does not hold Customers records: .* no customerDetails with p_no/,
    ],
    [
      "a customer without phone",
      "Customers",
      [{ customerDetails: { name: "A" } }],
      /no customerDetails with p_no/,
    ],
    [
      "customer details that are text",
      "Customers",
      [{ customerDetails: "p_no" }],
      /no customerDetails with p_no/,
    ],
    [
      "customers sent to Invoices",
      "Invoices",
      [customer],
      /does not hold Invoices records: .* no Invoice,/,
    ],
    ["an Invoice that is text", "Invoices", [{ Invoice: "x" }], /no Invoice,/],
  ])("refuses %s", (_case, store, content, why) => {
    const checked = checkedRecords(store, { name: `${store}-x.json`, content });
    if (!("refused" in checked)) throw new Error("taken");
    // a plain sentence, then the detail on a line of its own
    const [plainly, detail, ...more] = checked.refused.split("\n");
    expect(plainly).toMatch(/^This file.*\. Nothing was written\.$/);
    expect(detail).toMatch(why);
    expect(more).toEqual([]);
  });
});
