import * as XLSX from "@e965/xlsx";
import { describe, expect, it } from "vitest";
import { tableCsv, tableWorkbook, workbookDate, type ExportTable } from "./exportTable";

const TABLE: ExportTable = {
  fileName: "Customers 2026-12-16",
  sheetName: "Customers",
  columns: [
    { header: "Cust. ID", kind: "count" },
    { header: "Name", kind: "text" },
    { header: "Phone Number", kind: "text" },
    { header: "Cash Baki", kind: "decimal" },
    { header: "On Date", kind: "dateTime" },
  ],
  rows: [
    [1, "राम लाल सोनी", "09876500001", "123456.50", "07/12/2023, 3:04:05 pm"],
    [2, "Asha", "98", 0, "not a date"],
    [3, "Odd", "77", "12x", undefined],
  ],
};

async function readBack(table: ExportTable) {
  const bytes = new Uint8Array(await (await tableWorkbook(table)).arrayBuffer());
  const book = XLSX.read(bytes, {
    type: "array",
    cellDates: true,
    cellNF: true,
    cellStyles: true,
    bookFiles: true,
  });
  const sheet = book.Sheets[book.SheetNames[0]];
  const files = (book as unknown as { files: Record<string, { content: Uint8Array }> }).files;
  const sheetXml = new TextDecoder().decode(files["xl/worksheets/sheet1.xml"].content);
  return { book, sheet, sheetXml };
}

describe("a table as a workbook", () => {
  it("holds numbers as numbers, dates as dates and texts as texts", async () => {
    const { book, sheet } = await readBack(TABLE);
    expect(book.SheetNames).toEqual(["Customers"]);
    expect(XLSX.utils.sheet_to_json(sheet, { header: 1, raw: true })).toEqual([
      ["Cust. ID", "Name", "Phone Number", "Cash Baki", "On Date"],
      [1, "राम लाल सोनी", "09876500001", 123456.5, new Date(Date.UTC(2023, 11, 7, 15, 4, 5))],
      [2, "Asha", "98", 0, "not a date"],
      [3, "Odd", "77", "12x"],
    ]);
    expect(sheet.D2).toMatchObject({ t: "n", z: "0.000" });
    expect(sheet.C2).toMatchObject({ t: "s" });
    expect(sheet.E2.t).toBe("d");
  });

  it("shows a count kept with a fraction with its fraction", async () => {
    const { sheet } = await readBack({
      ...TABLE,
      columns: [{ header: "Item Qty.", kind: "count" }],
      rows: [[12], ["2.5"]],
    });
    expect([sheet.A2, sheet.A3]).toMatchObject([
      { v: 12, z: "0" },
      { v: 2.5, z: "0.###" },
    ]);
  });

  it("sizes the columns to their texts and freezes the header row", async () => {
    const { sheetXml } = await readBack(TABLE);
    const widths = [...sheetXml.matchAll(/<col [^>]*width="([\d.]+)"/g)].map((m) => Number(m[1]));
    expect(widths).toEqual([10, 14, 14, 12, 24]);
    expect(sheetXml).toMatch(/<pane [^>]*ySplit="1"[^>]*state="frozen"/);
  });
});

it("writes a CSV with a byte-order mark, three decimals, and texts as they are", () => {
  expect(tableCsv(TABLE).split("\r\n")).toEqual([
    "\uFEFFCust. ID,Name,Phone Number,Cash Baki,On Date",
    '1,राम लाल सोनी,09876500001,123456.500,"07/12/2023, 3:04:05 pm"',
    "2,Asha,98,0.000,not a date",
    "3,Odd,77,12x,",
  ]);
});

it.each([
  ["07/12/2023, 3:04:05 pm", Date.UTC(2023, 11, 7, 15, 4, 5)],
  ["07/12/2023, 12:00:00 am", Date.UTC(2023, 11, 7, 0, 0, 0)],
  ["07/12/2023, 12:30:00 pm", Date.UTC(2023, 11, 7, 12, 30, 0)],
  ["31/02/2023, 1:00:00 pm", undefined],
  ["err", undefined],
])("the workbook date of %s", (text, time) => {
  expect(workbookDate(text)?.getTime()).toBe(time);
});
