// Makes the customers' summaries from their records off the page's thread
// (ensureSummaries, in db.ts): after an upgrade from a database without
// them, every record is read whole once, and a customer with thousands of
// invoices takes the thread that reads it for a long while. Tells the page
// each step, and when it has ended.
import { ensureSummaries } from "./db";
import { mendProgress, watchMendProgress } from "./summariesMend";
import type { FromMend } from "./summariesOnWorker";

const tell = (message: FromMend) => self.postMessage(message);

watchMendProgress(() => {
  const progress = mendProgress();
  if (progress) tell({ kind: "progress", progress });
});
ensureSummaries().then(
  () => tell({ kind: "ended" }),
  (error: unknown) => tell({ kind: "ended", failed: String((error as Error)?.message ?? error) }),
);
