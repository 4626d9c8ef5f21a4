// The page's side of the sheet worker: each job starts a worker, hands it
// the job and ends it once it has answered.
import type { Outcome } from "../lib/outcome";
import type { ExportTable } from "./exportTable";
import type { FileRead } from "./sheetFile";

export type SheetJob = { kind: "read"; file: File } | { kind: "workbook"; table: ExportTable };

function runJob<T>(job: SheetJob, failed: (reason: string) => T): Promise<T> {
  return new Promise((resolve) => {
    const worker = new Worker(new URL("./sheetWorker.ts", import.meta.url), { type: "module" });
    const end = (answer: T) => {
      worker.terminate();
      resolve(answer);
    };
    worker.onmessage = (event: MessageEvent<T>) => end(event.data);
    worker.onerror = (event) => {
      event.preventDefault();
      end(failed(event.message || "the reader stopped"));
    };
    worker.postMessage(job);
  });
}

/** Reads the chosen file into its sheets, on the worker. */
export function readFileInWorker(file: File): Promise<FileRead> {
  return runJob<FileRead>({ kind: "read", file }, (reason) => ({
    ok: false,
    reason: `${file.name} could not be read (${reason}).`,
  }));
}

/** Writes the table as an .xlsx workbook, on the worker. */
export function workbookInWorker(table: ExportTable): Promise<Outcome<Blob>> {
  return runJob<Outcome<Blob>>({ kind: "workbook", table }, (reason) => ({ ok: false, reason }));
}
