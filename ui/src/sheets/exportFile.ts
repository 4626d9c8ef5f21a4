// An export's file, made off the page's thread: the page sends the table's
// columns, then its rows a part at a time with its turn between parts (a
// hundred thousand rows in one message would hold the page while they are
// copied), and the worker makes the file once the last part has come.
import { nextTask } from "../lib/nextTask";
import { tableCsv, tableWorkbook, type ExportTable, type ExportValue } from "./exportTable";

export type ExportFormat = "xlsx" | "csv";

/** The messages of one export, in this order: its head, its rows in parts, and the ask for the file. */
export type ExportJob =
  | { kind: "export"; format: ExportFormat; head: Omit<ExportTable, "rows"> }
  | { kind: "exportRows"; rows: ExportValue[][] }
  | { kind: "exportMake" };

/** How many rows go in one message: a part is copied in a few milliseconds. */
const ROWS_AT_ONCE = 2_000;

/** The table as the file of the format. */
export async function tableFile(table: ExportTable, format: ExportFormat): Promise<Blob> {
  if (format === "xlsx") return tableWorkbook(table);
  return new Blob([tableCsv(table)], { type: "text/csv;charset=utf-8" });
}

/** Sends the table's jobs through `post`, the page handling what waits between two parts. */
export async function postTable(
  table: ExportTable,
  format: ExportFormat,
  post: (job: ExportJob) => void,
  yieldTo: () => Promise<void> = nextTask,
): Promise<void> {
  const { rows, ...head } = table;
  post({ kind: "export", format, head });
  for (let start = 0; start < rows.length; start += ROWS_AT_ONCE) {
    if (start > 0) await yieldTo();
    post({ kind: "exportRows", rows: rows.slice(start, start + ROWS_AT_ONCE) });
  }
  post({ kind: "exportMake" });
}

/** The worker's side: gathers a table from its jobs and makes its file. */
export class TableGatherer {
  private table?: ExportTable;
  private format: ExportFormat = "xlsx";

  /** Takes the next job; the file, once it is asked for. */
  take(job: ExportJob): Promise<Blob> | undefined {
    if (job.kind === "export") {
      this.table = { ...job.head, rows: [] };
      this.format = job.format;
      return undefined;
    }
    if (!this.table) throw new Error("the table's columns never came");
    if (job.kind === "exportRows") {
      for (const row of job.rows) this.table.rows.push(row);
      return undefined;
    }
    const made = tableFile(this.table, this.format);
    this.table = undefined;
    return made;
  }
}
