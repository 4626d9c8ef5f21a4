// The page's side of the sheet worker. An import keeps one worker for its
// file: the worker reads the file, keeps its rows and checks them, and the
// page is given only the first rows of each sheet and then the checked rows
// in parts, so that no one message holds up the page's thread. An export's
// file is made by a worker of its own, ended once it has answered.
import type { Outcome } from "../lib/outcome";
import type { ExportTable } from "./exportTable";
import { postTable, type ExportFormat, type ExportJob } from "./exportFile";
import type { ImportKind, Mapping } from "./headers";
import type { Checked, CheckedRow, ImportRecord, ShopCustomer } from "./importRows";
import type { FileHeads } from "./sheetFile";

/** Which rows of the file to check, and against what. */
export interface CheckJob {
  kind: "check";
  importKind: ImportKind;
  sheet: number;
  /** From 1. */
  headerRow: number;
  mapping: Mapping<string>;
  /** The shop's customers by phone number. */
  shop: [string, ShopCustomer][];
}

export type SheetJob = { kind: "read"; file: File } | CheckJob | ExportJob;

/** The worker's answers to a check: parts of the rows, then the counts, or why it could not. */
export type CheckAnswer =
  | { part: CheckedRow<ImportRecord>[] }
  | { done: Omit<Checked<ImportRecord>, "rows"> }
  | { failed: string };

const startWorker = () =>
  new Worker(new URL("./sheetWorker.ts", import.meta.url), { type: "module" });

/** One import's file on its worker: read once, checked as often as the columns change. */
export class SheetReader {
  private readonly worker = startWorker();
  private stopped?: (reason: string) => void;

  constructor() {
    this.worker.onerror = (event) => {
      event.preventDefault();
      this.stopped?.(event.message || "the reader stopped");
    };
  }

  /** Reads the chosen file into its sheets; the page is given their first rows. */
  read(file: File): Promise<FileHeads> {
    return this.ask<FileHeads>(
      { kind: "read", file },
      (answer: FileHeads, resolve) => resolve(answer),
      (reason) => ({ ok: false, reason: `${file.name} could not be read (${reason}).` }),
    );
  }

  /** Checks every row below the header row of the sheet read. */
  check(job: Omit<CheckJob, "kind">): Promise<Outcome<Checked<ImportRecord>>> {
    const rows: CheckedRow<ImportRecord>[] = [];
    return this.ask<Outcome<Checked<ImportRecord>>, CheckAnswer>(
      { kind: "check", ...job },
      (answer: CheckAnswer, resolve) => {
        if ("part" in answer) for (const row of answer.part) rows.push(row);
        else if ("done" in answer) resolve({ ok: true, value: { rows, ...answer.done } });
        else resolve({ ok: false, reason: answer.failed });
      },
      (reason) => ({ ok: false, reason: `The rows could not be checked (${reason}).` }),
    );
  }

  /** Ends the worker and lets go of the file's rows. */
  close(): void {
    this.stopped?.("the import was closed");
    this.worker.terminate();
  }

  private ask<T, A = T>(
    job: SheetJob,
    answered: (answer: A, resolve: (value: T) => void) => void,
    failed: (reason: string) => T,
  ): Promise<T> {
    return new Promise<T>((resolve) => {
      let done = false;
      const end = (value: T) => {
        if (done) return;
        done = true;
        this.stopped = undefined;
        resolve(value);
      };
      this.stopped = (reason) => end(failed(reason));
      this.worker.onmessage = (event: MessageEvent<A>) => answered(event.data, end);
      this.worker.postMessage(job);
    });
  }
}

/** Writes the table as an .xlsx workbook or a CSV file, on a worker of its own. */
export function fileInWorker(table: ExportTable, format: ExportFormat): Promise<Outcome<Blob>> {
  return new Promise((resolve) => {
    const worker = startWorker();
    const end = (answer: Outcome<Blob>) => {
      worker.terminate();
      resolve(answer);
    };
    worker.onmessage = (event: MessageEvent<Outcome<Blob>>) => end(event.data);
    worker.onerror = (event) => {
      event.preventDefault();
      end({ ok: false, reason: event.message || "the file's maker stopped" });
    };
    void postTable(table, format, (job) => worker.postMessage(job satisfies SheetJob));
  });
}
