import { mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import * as XLSX from "@e965/xlsx";
import { describe, expect, it } from "vitest";
import {
  FIXTURE_BAD_ROWS,
  fixtureCsv,
  fixtureWorkbook,
  formulasWorkbook,
  LOCKED_WORKBOOK,
  MANY_ROWS_BAD,
  manyRowsCsv,
  mergedHeaderWorkbook,
} from "../fixtures/sheetFiles";
import { CustomersScreen } from "./screens/CustomersScreen";
import { StocksScreen } from "./screens/StocksScreen";
import { useBrowser } from "./support/browser";
import { putRecords, readStore } from "./support/inventory.mjs";

const session = useBrowser();
const DATE_TIME = /^\d{2}\/\d{2}\/\d{4}, ([1-9]|1[0-2]):\d{2}:\d{2} (am|pm)$/;

async function openImport() {
  const customers = new CustomersScreen(session.page);
  await customers.open();
  return { customers, dialog: await customers.openImport() };
}

describe("importing customers from a spreadsheet", () => {
  it("imports the good rows of a workbook, and the register and the statement show their opening balances", async () => {
    const { customers, dialog } = await openImport();
    await dialog.choose({ name: "khata.xlsx", buffer: Buffer.from(fixtureWorkbook()) });
    // the sheet whose header names the fields is chosen, past the notes before it
    expect(await dialog.chosenSheet()).toBe("Khata");
    await dialog.checkRows();
    expect(await dialog.summary()).toBe(
      "8 customers ready to import; 2 rows have errors and are left out.",
    );
    expect(await dialog.errorKinds()).toEqual([
      "Not a weight: 1",
      "Phone number repeated in the file: 1",
    ]);
    expect(await dialog.checkedRowNumbers()).toEqual([
      String(FIXTURE_BAD_ROWS.weight),
      String(FIXTURE_BAD_ROWS.repeatedPhone),
    ]);
    // nothing is written before the shopkeeper imports
    expect(await readStore(session.page, "Customers")).toEqual([]);

    expect(await dialog.importRows()).toBe("8 customers imported.");
    const left = await dialog.downloadLeftOut();
    expect(left.name).toBe("khata - rows left out.csv");
    expect(left.text.split("\r\n").map((line) => line.split(",")[0])).toEqual([
      "\uFEFFName",
      "Chandni",
      "Farhan",
    ]);
    await dialog.close();

    const stored = await readStore(session.page, "Customers");
    expect(stored).toHaveLength(8);
    expect(stored[0]).toEqual({
      customerDetails: { name: "राम लाल सोनी", p_no: "09876500001" },
      cash: { jama: 0, baki: "123456.50" },
      fine: { jama: 0, baki: "12.345" },
      date: expect.stringMatching(DATE_TIME),
      id: 1,
    });
    // the log's one entry for the import names the file and holds what it added
    expect(await readStore(session.page, "Log")).toMatchObject([
      { kind: "import", store: "Customers", after: { file: "khata.xlsx", records: stored } },
    ]);
    await expect
      .poll(async () => (await customers.rows()).slice(0, 2))
      .toEqual([
        ["1", "1", "राम लाल सोनी", "09876500001", "0", "123456.50", "0", "12.345", stored[0].date],
        ["2", "2", "Asha Jewellers", "9876500002", "2500", "0", "1.5", "0", stored[1].date],
      ]);

    const statement = await (await customers.showInvoices("09876500001")).statement();
    expect((await statement.rows())[0]).toEqual([
      "",
      "Opening balance",
      "12.345 Baki",
      "₹ 1,23,456.50 Baki",
    ]);
    expect(session.errors).toEqual([]);
  });

  it("checks a CSV the same way, and writes nothing when the shopkeeper does not import", async () => {
    const { dialog } = await openImport();
    await dialog.choose({ name: "khata.csv", buffer: Buffer.from(fixtureCsv()) });
    await dialog.checkRows();
    expect(await dialog.checkedRowNumbers()).toEqual(["5", "8"]);
    await dialog.close();
    expect(await readStore(session.page, "Customers")).toEqual([]);
  });

  it("names the customer of the shop who has a phone number already", async () => {
    const customers = new CustomersScreen(session.page);
    await customers.open();
    await putRecords(session.page, "Customers", [
      {
        customerDetails: { name: "Mohan", p_no: "9876500003" },
        cash: { jama: 0, baki: 0 },
        fine: { jama: 0, baki: 0 },
        date: "07/12/2023, 3:04:05 pm",
        id: 4,
      },
    ]);
    const { dialog } = await openImport();
    await dialog.choose({ name: "khata.csv", buffer: Buffer.from(fixtureCsv()) });
    await dialog.checkRows();
    expect(await dialog.errorKinds()).toContain("Phone number already in the shop: 1");
    await expect
      .poll(() => session.page.getByLabel("Errors by kind").innerText())
      .toContain(
        "Row 4, Phone Number: expected a phone number no customer has: Mohan (Cust. ID 4) has it; found “9876500003”",
      );
  });

  it("refuses a file of 50 MB before reading it, and the page goes on", async () => {
    const folder = await mkdtemp(join(tmpdir(), "varnello-import-"));
    try {
      const path = join(folder, "huge.csv");
      await writeFile(path, Buffer.alloc(50 * 1024 * 1024, 0x41));
      const { dialog } = await openImport();
      await dialog.choose(path);
      expect(await dialog.refusal()).toContain(
        "huge.csv is 50.0 MB; an import reads files up to 20.0 MB.",
      );
    } finally {
      await rm(folder, { recursive: true });
    }
  });

  it.each([
    [
      "a workbook with a password",
      "locked.xlsx",
      null,
      "locked.xlsx is protected by a password. Open it in Excel, remove the password",
    ],
    [
      "an empty file",
      "empty.csv",
      Buffer.alloc(0),
      "empty.csv is empty: there is nothing in it to import.",
    ],
    [
      "an image",
      "photo.xlsx",
      Buffer.from([0x89, 0x50, 0x4e, 0x47, 0, 0, 0, 0]),
      "photo.xlsx is not a spreadsheet",
    ],
  ])(
    "refuses %s with a plain message, and takes the next file",
    async (_, name, buffer, message) => {
      const { dialog } = await openImport();
      await dialog.choose({ name, buffer: buffer ?? (await readFile(LOCKED_WORKBOOK)) });
      expect(await dialog.refusal()).toContain(message);
      await dialog.choose({ name: "khata.csv", buffer: Buffer.from(fixtureCsv()) });
      expect(await dialog.refusal()).toBeNull();
      expect(session.errors).toEqual([]);
    },
  );

  it("reads a CSV saved as Windows-1252 as that, and says so, never as broken letters", async () => {
    const { dialog } = await openImport();
    // "Café Jewellers" as Excel's plain "CSV" writes it on Windows: é is the one byte E9
    const text = "Name,Phone\r\nCaf\u00e9 Jewellers,9876500002\r\n";
    await dialog.choose({ name: "old.csv", buffer: Buffer.from(text, "latin1") });
    expect(await dialog.note()).toContain("old.csv is not saved as UTF-8");
    await expect
      .poll(() => session.page.getByLabel("First rows of the sheet").innerText())
      .toContain("Café Jewellers");
  });

  it("shows formulas kept without their results as errors beside their cells", async () => {
    const { dialog } = await openImport();
    await dialog.choose({ name: "formulas.xlsx", buffer: Buffer.from(formulasWorkbook()) });
    await dialog.checkRows();
    expect(await dialog.summary()).toBe(
      "1 customer ready to import; 2 rows have errors and are left out.",
    );
    expect(await dialog.errorKinds()).toEqual(["A formula without its result: 2"]);
    await expect
      .poll(() => session.page.getByLabel("Checked rows").innerText())
      .toContain("=100*5");
    await dialog.close();
    expect(await readStore(session.page, "Customers")).toEqual([]);
  });

  it("reads a header of two rows with merged cells", async () => {
    const { dialog } = await openImport();
    await dialog.choose({ name: "merged.xlsx", buffer: Buffer.from(mergedHeaderWorkbook()) });
    await dialog.chooseHeaderRow(2);
    const columns = await dialog.columns();
    expect(columns.filter(([, column]) => column !== "Not in the file")).toEqual([
      ["Name", "A: Name"],
      ["Phone Number", "B: Mobile"],
      ["Cash Jama", "E: Cash Jama"],
      ["Cash Baki", "F: Cash Baki"],
      ["Fine Jama", "C: Fine Jama"],
      ["Fine Baki", "D: Fine Baki"],
    ]);
    await dialog.checkRows();
    expect(await dialog.importRows()).toBe("2 customers imported.");
    await dialog.close();
    const stored = await readStore(session.page, "Customers");
    expect(stored.map((c) => [c.customerDetails, c.fine, c.cash])).toEqual([
      [
        { name: "Asha", p_no: "9876500002" },
        { jama: "1.5", baki: 0 },
        { jama: 0, baki: "2500" },
      ],
      [
        { name: "Bharat", p_no: "9876500003" },
        { jama: 0, baki: "0.250" },
        { jama: "100", baki: 0 },
      ],
    ]);
  });

  it("checks 10,000 rows, shows their 3 errors, and imports the rest", async () => {
    const { dialog } = await openImport();
    await dialog.choose({ name: "big.csv", buffer: Buffer.from(manyRowsCsv()) });
    await dialog.checkRows();
    expect(await dialog.summary()).toBe(
      "9,997 customers ready to import; 3 rows have errors and are left out.",
    );
    expect(await dialog.checkedRowNumbers()).toEqual(Object.values(MANY_ROWS_BAD).map(String));
    expect(await readStore(session.page, "Customers")).toEqual([]);
    expect(await dialog.importRows()).toBe("9,997 customers imported.");
    expect(await readStore(session.page, "Customers")).toHaveLength(9_997);
  });
});

describe("importing stock items", () => {
  it("imports the items of a workbook with Devanagari headers, the bad quantities left out", async () => {
    const stocks = new StocksScreen(session.page);
    await stocks.open();
    await putRecords(session.page, "Stocks", [{ itemName: "Chain", itemQty: 3, id: 1 }]);
    await stocks.open();
    const sheet = XLSX.utils.aoa_to_sheet([
      ["वस्तु", "नग"],
      ["सोने की चेन 22K", 5],
      ["Ring", "two"],
      ["पायल", "१२"],
      ["Bangle", "2.5 pcs"],
      ["Kada", "4 pcs"],
    ]);
    const book = XLSX.utils.book_new();
    XLSX.utils.book_append_sheet(book, sheet, "Stock");
    const buffer = Buffer.from(XLSX.write(book, { type: "buffer", bookType: "xlsx" }) as Buffer);
    const dialog = await stocks.openImport();
    await dialog.choose({ name: "stock.xlsx", buffer });
    expect(await dialog.columns()).toEqual([
      ["Item Name", "A: वस्तु"],
      ["Item Qty.", "B: नग"],
    ]);
    await dialog.checkRows();
    expect(await dialog.summary()).toBe(
      "3 items ready to import; 2 rows have errors and are left out.",
    );
    // pieces are counted whole, as the stock form counts them
    expect(await dialog.errorKinds()).toEqual(["Not a number of pieces: 2"]);
    expect(await dialog.checkedRowNumbers()).toEqual(["3", "5"]);
    expect(await dialog.importRows()).toBe("3 items imported.");
    await dialog.close();
    await expect
      .poll(() => stocks.rows())
      .toEqual([
        ["1", "Chain", "3"],
        ["2", "सोने की चेन 22K", "5"],
        ["3", "पायल", "12"],
        ["4", "Kada", "4"],
      ]);
    expect(session.errors).toEqual([]);
  });
});

/** A register cell's text as the workbook holds it: numbers as numbers, the date as a date. */
function asWorkbookValue(text: string, column: number): unknown {
  if (column === 8) {
    const [, d, m, y, h, min, sec, half] = /^(\d+)\/(\d+)\/(\d+), (\d+):(\d+):(\d+) (am|pm)$/.exec(
      text,
    )!;
    const hours = (Number(h) % 12) + (half === "pm" ? 12 : 0);
    return new Date(Date.UTC(Number(y), Number(m) - 1, Number(d), hours, Number(min), Number(sec)));
  }
  return [2, 3].includes(column) ? text : Number(text);
}

describe("exporting the register", () => {
  it("gives a workbook and a CSV that, read back, equal the screen", async () => {
    const customers = new CustomersScreen(session.page);
    await customers.open();
    await putRecords(session.page, "Customers", [
      {
        customerDetails: { name: "राम लाल सोनी", p_no: "09876500001" },
        cash: { jama: 0, baki: "123456.50" },
        fine: { jama: "1.5", baki: 0 },
        date: "07/12/2023, 3:04:05 pm",
        id: 1,
      },
      {
        customerDetails: { name: "Asha", p_no: "98" },
        cash: { jama: 2500, baki: 0 },
        fine: { jama: 0, baki: "12.345" },
        date: "01/01/2024, 12:30:00 pm",
        id: 2,
      },
    ]);
    await customers.open();
    await expect.poll(async () => (await customers.rows()).length).toBe(2);
    const screen = await customers.rows();

    const workbook = await customers.exportRegister("xlsx");
    expect(workbook.name).toMatch(/^Customers \d{4}-\d{2}-\d{2}\.xlsx$/);
    const book = XLSX.read(workbook.bytes, { cellDates: true });
    const rows = XLSX.utils.sheet_to_json<unknown[]>(book.Sheets.Customers, { header: 1 });
    expect(rows[0]).toEqual(await customers.headers().then((h) => h.slice(0, 9)));
    expect(rows.slice(1)).toEqual(screen.map((row) => row.map(asWorkbookValue)));

    const csv = await customers.exportRegister("csv");
    const read = XLSX.read(csv.bytes.toString("utf8"), { type: "string", raw: true });
    const lines = XLSX.utils.sheet_to_json<string[]>(read.Sheets[read.SheetNames[0]], {
      header: 1,
      raw: false,
    });
    expect(lines.slice(1).map((line) => [line[2], line[3], line[8]])).toEqual(
      screen.map((row) => [row[2], row[3], row[8]]),
    );
    expect(session.errors).toEqual([]);
  });
});
