import * as XLSX from "@e965/xlsx";
import { describe, expect, it } from "vitest";
import { readFileSync } from "node:fs";
import {
  FIXTURE_BAD_ROWS,
  fixtureCsv,
  fixtureWorkbook,
  LOCKED_WORKBOOK,
  MANY_ROWS_BAD,
  manyRowsCsv,
} from "../../fixtures/sheetFiles";
import { columnHeaders, matchHeaders } from "./headers";
import { checkCustomers } from "./importRows";
import { MOST_BYTES, readSheetFile, sizeProblem, type Sheet } from "./sheetFile";

const utf8 = (text: string) => new TextEncoder().encode(text);

function read(name: string, bytes: Uint8Array) {
  const file = readSheetFile(name, bytes);
  if (!file.ok) throw new Error(file.reason);
  return file;
}

function checkSheet(sheet: Sheet) {
  const mapping = matchHeaders("customers", columnHeaders(sheet.rows, sheet.merges, 0));
  return checkCustomers(sheet.rows.slice(1), 2, mapping, new Map());
}

describe("the fixture files", () => {
  it.each([
    ["khata.csv", () => utf8(fixtureCsv()), 0],
    ["khata.xlsx", fixtureWorkbook, 1],
  ])("%s: flags exactly the bad weight and the repeated phone", (name, bytes, sheetIndex) => {
    const file = read(name, bytes());
    const checked = checkSheet(file.sheets[sheetIndex]);
    expect(checked.rows.filter((r) => r.errors.length > 0).map((r) => r.row)).toEqual([
      FIXTURE_BAD_ROWS.weight,
      FIXTURE_BAD_ROWS.repeatedPhone,
    ]);
    expect(checked.good).toBe(8);
    expect(checked.rows[0].record).toEqual({
      customerDetails: { name: "राम लाल सोनी", p_no: "09876500001" },
      cash: { jama: 0, baki: "123456.50" },
      fine: { jama: 0, baki: "12.345" },
    });
    expect(file.note).toBeUndefined();
  });

  it("names the workbook's sheets in order", () => {
    expect(read("khata.xlsx", fixtureWorkbook()).sheets.map((s) => s.name)).toEqual([
      "Notes",
      "Khata",
    ]);
  });
});

describe("reading text files", () => {
  it("reads a Windows-1252 file as that, and says so, never as broken letters", () => {
    const bytes = new Uint8Array([...utf8("Name,Phone\r\nCaf"), 0xe9, ...utf8(",12\r\n")]);
    const file = read("old.csv", bytes);
    expect(file.sheets[0].rows[1][0].text).toBe("Café");
    expect(file.note).toContain("Windows-1252");
  });

  it("reads UTF-16 with its byte-order mark, as Excel's Unicode text", () => {
    const text = "Name\tPhone\r\nसीता\t98\r\n";
    const bytes = new Uint8Array([
      0xff,
      0xfe,
      ...new Uint8Array(Uint16Array.from(text, (c) => c.charCodeAt(0)).buffer),
    ]);
    expect(read("u.txt", bytes).sheets[0].rows[1].map((c) => c.text)).toEqual(["सीता", "98"]);
  });

  it("reads semicolons as the separator when they are", () => {
    expect(read("s.csv", utf8("Item;Qty\nRing;4\n")).sheets[0].rows[1].map((c) => c.text)).toEqual([
      "Ring",
      "4",
    ]);
  });
});

describe("reading workbooks", () => {
  function workbook(sheet: XLSX.WorkSheet): Uint8Array {
    const book = XLSX.utils.book_new();
    XLSX.utils.book_append_sheet(book, sheet, "S");
    return new Uint8Array(XLSX.write(book, { type: "array", bookType: "xlsx" }) as ArrayBuffer);
  }

  it("reads a formula's kept result, and marks one kept without it", () => {
    const sheet = XLSX.utils.aoa_to_sheet([
      ["Name", "Cash Jama", "Cash Baki"],
      ["A", 5, 0],
    ]);
    sheet.B2 = { t: "n", v: 10, f: "5*2" };
    sheet.C2 = { t: "n", f: "B2*2" } as XLSX.CellObject;
    const [cells] = read("f.xlsx", workbook(sheet)).sheets[0].rows.slice(1);
    expect(cells[1]).toMatchObject({ number: 10 });
    expect(cells[2]).toEqual({ text: "", formula: "=B2*2" });
  });

  it("gives the merged cells, so a header spread over two rows is read", () => {
    const sheet = XLSX.utils.aoa_to_sheet([
      ["Name", "Phone", "Fine", ""],
      ["", "", "Jama", "Baki"],
    ]);
    sheet["!merges"] = [{ s: { r: 0, c: 2 }, e: { r: 0, c: 3 } }];
    const file = read("m.xlsx", workbook(sheet)).sheets[0];
    expect(columnHeaders(file.rows, file.merges, 1)).toEqual([
      "Name",
      "Phone",
      "Fine Jama",
      "Fine Baki",
    ]);
  });
});

it.each([
  [
    "a web page",
    "<html><body><table><tr><td>Name</td><td>Mobile</td></tr><tr><td>Asha</td><td>9876500002</td></tr></table></body></html>",
  ],
  [
    "Excel 2003 XML",
    '<?xml version="1.0"?><Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet" ' +
      'xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet"><Worksheet ss:Name="Khata"><Table>' +
      '<Row><Cell><Data ss:Type="String">Name</Data></Cell><Cell><Data ss:Type="String">Mobile</Data></Cell></Row>' +
      '<Row><Cell><Data ss:Type="String">Asha</Data></Cell><Cell><Data ss:Type="String">9876500002</Data></Cell></Row>' +
      "</Table></Worksheet></Workbook>",
  ],
])("reads an .xls saved as %s, as older billing programs write it", (_, text) => {
  const [sheet] = read("khata.xls", utf8(text)).sheets;
  expect(sheet.rows.map((row) => row.map((cell) => cell.text))).toEqual([
    ["Name", "Mobile"],
    ["Asha", "9876500002"],
  ]);
});

describe("files refused with a plain reason", () => {
  const encrypted = () => {
    const cfb = XLSX.CFB.utils.cfb_new();
    XLSX.CFB.utils.cfb_add(cfb, "/EncryptionInfo", new Uint8Array(64));
    XLSX.CFB.utils.cfb_add(cfb, "/EncryptedPackage", new Uint8Array(4096));
    return new Uint8Array(XLSX.CFB.write(cfb, { type: "array" }) as ArrayBuffer);
  };
  it.each<[string, string, () => Uint8Array, string]>([
    ["empty", "e.csv", () => new Uint8Array(0), "e.csv is empty"],
    ["only a line break", "e.csv", () => utf8("\r\n"), "e.csv is empty"],
    [
      "not a spreadsheet",
      "photo.csv",
      () => new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0, 0, 1]),
      "photo.csv is not a spreadsheet",
    ],
    [
      "a broken workbook",
      "b.xlsx",
      () => new Uint8Array([0x50, 0x4b, 3, 4, 9, 9, 9]),
      "b.xlsx is not a workbook that can be read",
    ],
    ["protected by a password", "p.xlsx", encrypted, "p.xlsx is protected by a password"],
    [
      "a PDF",
      "bill.csv",
      () => utf8("%PDF-1.4\n1 0 obj << >> endobj\n"),
      "bill.csv is not a spreadsheet",
    ],
    [
      "a letter renamed",
      "letter.xlsx",
      () => {
        const cfb = XLSX.CFB.utils.cfb_new();
        XLSX.CFB.utils.cfb_add(cfb, "/word/document.xml", utf8("<w:document/>"));
        return new Uint8Array(
          XLSX.CFB.write(cfb, { type: "array", fileType: "zip" }) as ArrayBuffer,
        );
      },
      "letter.xlsx is not a workbook that can be read: it may be damaged, or another kind of file.",
    ],
    [
      "protected by a password in Excel",
      "locked.xlsx",
      () => new Uint8Array(readFileSync(LOCKED_WORKBOOK)),
      "locked.xlsx is protected by a password",
    ],
  ])("%s", (_, name, bytes, reason) => {
    const file = readSheetFile(name, bytes());
    expect(file.ok ? "read" : file.reason).toContain(reason);
  });

  it("refuses a file over the size before reading it", () => {
    expect(sizeProblem("big.xlsx", 50 * 1024 * 1024)).toBe(
      "big.xlsx is 50.0 MB; an import reads files up to 20.0 MB. Save the rows to import in a smaller file, or split them over several.",
    );
    expect(sizeProblem("ok.xlsx", MOST_BYTES)).toBeUndefined();
  });
});

it("checks 10,000 rows and finds their 3 errors", () => {
  const checked = checkSheet(read("big.csv", utf8(manyRowsCsv())).sheets[0]);
  expect(checked.rows.filter((r) => r.errors.length > 0).map((r) => r.row)).toEqual(
    Object.values(MANY_ROWS_BAD),
  );
  expect(checked.good).toBe(9_997);
});
