// Saving the log's filtered entries as a CSV file, read a part at a time
// with a pause between parts, so a long log never holds the page.
import dayjs from "dayjs";
import { nextTask } from "../lib/nextTask";
import { readLog } from "../store/editLog";
import { outcome, type Outcome } from "../lib/outcome";
import { csvLines, LOG_COLUMNS, logMatches, logRow, type LogFilter } from "./logRows";

const PART = 2_000;

/** Every entry the filter keeps, newest first, as CSV text with its header. */
export async function logCsv(filter: LogFilter): Promise<string> {
  const parts = [csvLines([LOG_COLUMNS])];
  let before: number | undefined;
  for (;;) {
    const entries = await readLog(() => true, PART, filter.customer, before);
    if (entries.length === 0) break;
    const kept = entries.filter((entry) => logMatches(entry, filter));
    parts.push(csvLines(kept.map(logRow)));
    before = entries[entries.length - 1].id;
    await nextTask();
  }
  return parts.join("");
}

/** Saves the CSV through the web view's own download, as "Log-2026-04-01.csv". */
export function exportLog(filter: LogFilter): Promise<Outcome> {
  return outcome(async () => {
    // a byte-order mark, so a spreadsheet reads the file as UTF-8
    const blob = new Blob(["\ufeff", await logCsv(filter)], { type: "text/csv;charset=utf-8" });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = `Log-${dayjs().format("YYYY-MM-DD")}.csv`;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60_000);
  });
}
