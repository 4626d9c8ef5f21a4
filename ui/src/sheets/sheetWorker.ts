// The sheet worker: reads a chosen file into sheets and checks its rows,
// and builds the workbooks of the exports, off the page's thread, so a
// large file never holds up typing. An import's worker keeps the file's
// rows until the import ends it.
import { TableGatherer } from "./exportFile";
import { checkSheetRows } from "./importRows";
import { headsOf, readSheetFile, type FileRead } from "./sheetFile";
import type { CheckAnswer, CheckJob, SheetJob } from "./sheetJobs";

const scope = self as unknown as Worker;

/** How many checked rows go to the page in one message. */
const ROWS_AT_ONCE = 500;

let read: FileRead | undefined;
const exported = new TableGatherer();

function check(job: CheckJob): void {
  const sheet = read?.ok ? read.sheets[job.sheet] : undefined;
  if (!sheet) {
    scope.postMessage({ failed: "the file is no longer open" } satisfies CheckAnswer);
    return;
  }
  const { rows, ...counts } = checkSheetRows(
    job.importKind,
    sheet.rows.slice(job.headerRow),
    job.headerRow + 1,
    job.mapping,
    new Map(job.shop),
  );
  for (let start = 0; start < rows.length; start += ROWS_AT_ONCE)
    scope.postMessage({ part: rows.slice(start, start + ROWS_AT_ONCE) } satisfies CheckAnswer);
  scope.postMessage({ done: counts } satisfies CheckAnswer);
}

scope.onmessage = async (event: MessageEvent<SheetJob>) => {
  const job = event.data;
  try {
    if (job.kind === "read") {
      read = readSheetFile(job.file.name, new Uint8Array(await job.file.arrayBuffer()));
      scope.postMessage(headsOf(read));
    } else if (job.kind === "check") {
      check(job);
    } else {
      const made = exported.take(job);
      if (made) scope.postMessage({ ok: true, value: await made });
    }
  } catch (error) {
    const reason = error instanceof Error ? error.message : String(error);
    scope.postMessage(job.kind === "check" ? { failed: reason } : { ok: false, reason });
  }
};
