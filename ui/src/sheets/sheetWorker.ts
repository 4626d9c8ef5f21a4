// The sheet worker: reads a chosen file into sheets, and builds the
// workbooks of the exports, off the page's thread, so a large file never
// holds up typing. One worker per job, ended when it has answered.
import { tableWorkbook } from "./exportTable";
import { readSheetFile } from "./sheetFile";
import type { SheetJob } from "./sheetJobs";

const scope = self as unknown as Worker;

scope.onmessage = async (event: MessageEvent<SheetJob>) => {
  const job = event.data;
  try {
    if (job.kind === "read") {
      const bytes = new Uint8Array(await job.file.arrayBuffer());
      scope.postMessage(readSheetFile(job.file.name, bytes));
    } else {
      scope.postMessage({ ok: true, value: await tableWorkbook(job.table) });
    }
  } catch (error) {
    scope.postMessage({
      ok: false,
      reason: error instanceof Error ? error.message : String(error),
    });
  }
};
