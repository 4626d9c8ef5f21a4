// The history's exports, made in steps and their files on a worker, give
// what they gave when each was made in one go.
import { createHash } from "node:crypto";
import * as XLSX from "@e965/xlsx";
import { describe, expect, it } from "vitest";
import { nextTask } from "../lib/nextTask";
import { tableWorkbook, type ExportTable } from "../sheets/exportTable";
import { postTable, TableGatherer, type ExportFormat } from "../sheets/exportFile";
import { entriesAtSize, invoicesAtSize } from "./exportsAtSize.fixture";
import { dayBookTable, salesRegisterTable } from "./historyExport";

const INVOICES = invoicesAtSize(3_000);
const ENTRIES = entriesAtSize(600);
const sha256 = (text: string) => createHash("sha256").update(text).digest("hex");

/** The table's file as the worker makes it, its rows sent a part at a time. */
async function madeOnWorker(table: ExportTable, format: ExportFormat): Promise<Blob> {
  const worker = new TableGatherer();
  let made: Promise<Blob> | undefined;
  await postTable(table, format, (job) => {
    made = worker.take(structuredClone(job)) ?? made;
  });
  if (!made) throw new Error("no file was made");
  return made;
}

const sheetRows = async (file: Blob) => {
  const book = XLSX.read(new Uint8Array(await file.arrayBuffer()), {
    type: "array",
    cellDates: true,
  });
  return XLSX.utils.sheet_to_json(book.Sheets[book.SheetNames[0]], { header: 1, raw: true });
};

describe("the history's exports at a few thousand records", () => {
  // the tables and the CSV files the one-go build made of these records
  it.each([
    {
      name: "day book",
      make: () => dayBookTable(INVOICES, { stepMs: 0 }),
      rows: 3_000,
      table: "25f8fcce711435ac0d332713484207167912faa5f9381fb8baa74086450ff420",
      csv: "cb6e09e0152c23163cd5e32caf33cc16753a460755f967507a63bf19989caab8",
    },
    {
      name: "sales register",
      make: () => salesRegisterTable(INVOICES, ENTRIES, { stepMs: 0 }),
      rows: 3_600,
      table: "35a3fa0c9de82c378fd82228894355811fe11c0eca94cc8fac9f1247b0123a38",
      csv: "e46354fe88a6ebec56ae6e509fbde23127355dae97bf1b840625e982e8664229",
    },
  ])("gives the $name as before, and its files from the worker", async ({ make, rows, ...was }) => {
    const table = await make();
    expect(table.rows).toHaveLength(rows);
    expect(sha256(JSON.stringify({ ...table, fileName: "" }))).toBe(was.table);
    const csv = await madeOnWorker(table, "csv");
    expect(csv.type).toBe("text/csv;charset=utf-8");
    // the byte-order mark kept: Blob.text() would drop it
    expect(
      sha256(new TextDecoder("utf-8", { ignoreBOM: true }).decode(await csv.arrayBuffer())),
    ).toBe(was.csv);
    const workbook = await sheetRows(await madeOnWorker(table, "xlsx"));
    expect(workbook).toHaveLength(rows + 1);
    expect(workbook).toEqual(await sheetRows(await tableWorkbook(table)));
  });

  it("answers what waits while a table is made", async () => {
    let made = false;
    let answered: boolean | undefined;
    const making = salesRegisterTable(INVOICES, ENTRIES, { stepMs: 0 }).then((table) => {
      made = true;
      return table;
    });
    // a click, as the page has it: a task queued behind the first step
    void nextTask().then(() => (answered = made));
    await making;
    expect(answered).toBe(false);
  });

  it("sends the rows in parts with the page's turn between them", async () => {
    const table = await dayBookTable(INVOICES);
    const sent: string[] = [];
    await postTable(
      table,
      "csv",
      (job) => sent.push(job.kind === "exportRows" ? `${job.rows.length}` : job.kind),
      async () => void sent.push("turn"),
    );
    expect(sent).toEqual(["export", "2000", "turn", "1000", "exportMake"]);
  });
});
