// What the first screen does not need waits until it has been painted, so
// that the painting is never held back by it: reading the registers, and
// fetching the other screens' code.
import { checkLogChain } from "../store/logCheck";
import { liveStocks, liveSummaries } from "../store/db";
import { mendSummaries } from "../store/summariesOnWorker";

/** Runs `work` after the next frame has been painted: from the first screen's effects, after it. */
export function afterFirstPaint(work: () => void): void {
  requestAnimationFrame(() => setTimeout(work, 0));
}

/**
 * Reads the registers so that they are ready when the shopkeeper opens them.
 * The customers are read as their summaries: the whole records, invoices
 * and all, only on the backup page.
 */
export function readRegisters(): void {
  liveSummaries.start();
  liveStocks.start();
  // Stores seeded round the page (by a test), or a database from before
  // the summaries, get them now, on a worker. Should the mend fail, the
  // summaries stay as they are until the next start.
  void mendSummaries();
  // the edit log's chain, on a worker, from where the last check reached
  void checkLogChain();
}
