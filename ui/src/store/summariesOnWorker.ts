// The page's side of the summaries' mend at start: it runs on a worker
// (summaries.worker.ts), and its progress is told on the page for the
// notice; on the page itself where no worker can be started.
import { db, ensureSummaries } from "./db";
import { tellMendProgress, type MendProgress } from "./summariesMend";

/** What the worker tells the page. */
export type FromMend =
  { kind: "progress"; progress: MendProgress } | { kind: "ended"; failed?: string };

/**
 * Makes the summaries match the customers, on a worker; ends once they do,
 * or once the mend failed (the summaries then stay as they are until the
 * next start).
 */
export async function mendSummaries(): Promise<void> {
  if (typeof Worker === "undefined") {
    await ensureSummaries().catch(() => {});
    return;
  }
  // the page's schema first, so that the worker finds every store there
  await db.open();
  const worker = new Worker(new URL("./summaries.worker.ts", import.meta.url), {
    type: "module",
    name: "summaries",
  });
  await new Promise<void>((resolve) => {
    const end = () => {
      worker.terminate();
      tellMendProgress(undefined);
      resolve();
    };
    worker.onmessage = ({ data }: MessageEvent<FromMend>) => {
      if (data.kind === "progress") tellMendProgress(data.progress);
      else end();
    };
    worker.onerror = (event) => {
      event.preventDefault();
      end();
    };
  });
}
