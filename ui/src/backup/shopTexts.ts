// What the whole-shop backup section says: counts, sizes, times, and what
// a restore did.
import type { Outcome } from "../lib/outcome";
import { GIVEN_UP } from "../store/restore";
import type { ShopRestoreMode } from "../store/shop";
import { dateTimeText } from "../lib/values";
import type { Listed } from "./hostBackups";
import type { StoreCounts } from "./shopFile";

const NAMES: Record<keyof StoreCounts, [one: string, many: string]> = {
  Stocks: ["stock item", "stock items"],
  Customers: ["customer", "customers"],
  Invoices: ["invoice", "invoices"],
};

/** "2 stock items, 1 customer and 0 invoices" */
export function recordsText(counts: StoreCounts): string {
  const parts = (Object.keys(NAMES) as (keyof StoreCounts)[]).map((store) => {
    const n = counts[store];
    return `${n.toLocaleString("en-IN")} ${NAMES[store][n === 1 ? 0 : 1]}`;
  });
  return `${parts.slice(0, -1).join(", ")} and ${parts.at(-1)}`;
}

/** "512 bytes", "3.4 kB", "12.5 MB", "1.2 GB" */
export function sizeText(bytes: number): string {
  if (bytes < 1000) return `${bytes} bytes`;
  const units = ["kB", "MB", "GB"];
  let value = bytes / 1000;
  let unit = 0;
  while (value >= 1000 && unit < units.length - 1) [value, unit] = [value / 1000, unit + 1];
  return `${value < 10 ? value.toFixed(1) : Math.round(value)} ${units[unit]}`;
}

/** The host's local time ("2026-12-16T14:30:05") as the shop writes a time. */
export function localTimeText(text: string): string {
  const at = new Date(text);
  return Number.isNaN(at.getTime()) ? text : dateTimeText(at);
}

/** What the shopkeeper is told once a whole-shop restore has run. */
export function restoredText(
  name: string,
  mode: ShopRestoreMode,
  counts: StoreCounts & { Entries?: number; logAdded?: number },
  before: Listed | undefined,
  settings?: Outcome,
): string {
  const done =
    mode === "replace"
      ? `The whole shop is now the backup ${name}: ${recordsText(counts)}.`
      : `The backup ${name} is merged into the shop: ${recordsText(counts)} put under their ids.`;
  const told = [done];
  const { Entries: entries = 0, logAdded = 0 } = counts;
  if (entries > 0)
    told.push(
      `Receipts and payments without a sale: ${entries.toLocaleString("en-IN")} ${entries === 1 ? "entry" : "entries"}.`,
    );
  if (logAdded > 0)
    told.push(
      `The edit log keeps all it had and takes the backup's ${logAdded.toLocaleString("en-IN")} ${logAdded === 1 ? "entry" : "entries"} it lacked.`,
    );
  if (settings)
    told.push(
      settings.ok
        ? "The shop's settings are the backup's."
        : `The shop's settings could not be written (${settings.reason}) and are as they were.`,
    );
  if (before) told.push(`The shop as it was before is kept in the backup ${before.name}.`);
  return told.join(" ");
}

/** What the shopkeeper is told when a whole-shop restore wrote nothing. */
export const notRestoredText = (reason: string) =>
  reason === GIVEN_UP ? GIVEN_UP : `${reason} Nothing was restored: the shop is as it was.`;
