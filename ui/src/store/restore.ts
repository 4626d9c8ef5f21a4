// Loads a backup's records into their store: one bulk put, every record
// under its own key (a record without `id` under a new one). Records the
// store refuses are skipped and the rest are stored.
import { Dexie } from "dexie";
import { db } from "./db";
import { errorText, type Outcome } from "./outcome";
import type { StoreName } from "./records";

/**
 * Stores the records; when the store refused some of them, or the whole
 * write, the reason says how many and which were not stored, and why.
 */
export async function restoreRecords(
  store: StoreName,
  records: readonly object[],
): Promise<Outcome> {
  try {
    // Outside a transaction of its own, a bulk put keeps the records it
    // could store when others are refused.
    await db.table(store).bulkPut(records as object[]);
    return { ok: true, value: undefined };
  } catch (error) {
    const reason =
      error instanceof Dexie.BulkError
        ? failureText(store, records, error.failuresByPos)
        : failureText(store, records, undefined, error);
    return { ok: false, reason };
  }
}

/** How many refused records are named one by one before the rest are counted. */
const NAMED_AT_MOST = 10;

/**
 * Why a restore did not store every record: the store, how many of the
 * file's records were refused and which, and each distinct reason.
 * `refused` maps a record's position in the file to its error; an error of
 * the whole write has no positions and stored nothing.
 */
export function failureText(
  store: StoreName,
  records: readonly unknown[],
  refused: Record<number, unknown> | undefined,
  whole?: unknown,
): string {
  if (!refused) {
    return `nothing was stored in ${store}, because the write failed (${errorText(whole)}).`;
  }
  const positions = Object.keys(refused)
    .map(Number)
    .sort((a, b) => a - b);
  const named = positions.slice(0, NAMED_AT_MOST).map((pos) => {
    const record = records[pos] as { id?: unknown } | undefined;
    const id = record && "id" in record ? `, id ${JSON.stringify(record.id)}` : "";
    return `record ${pos + 1}${id}`;
  });
  if (positions.length > NAMED_AT_MOST) named.push(`${positions.length - NAMED_AT_MOST} more`);
  const reasons = [...new Set(positions.map((pos) => explained(store, refused[pos])))];
  const stored = records.length - positions.length;
  return (
    `${positions.length} of ${records.length} records were not stored in ${store} ` +
    `(${named.join(", ")}). ${reasons.join(" ")} The other ${stored} ${stored === 1 ? "is" : "are"} stored.`
  );
}

function explained(store: StoreName, error: unknown): string {
  const reason = errorText(error);
  // The phone number index is the only rule the store enforces.
  return store === "Customers" && nameOf(error) === "ConstraintError"
    ? `Another customer already has the same phone number (${reason}).`
    : `${reason}.`;
}

function nameOf(error: unknown): string | undefined {
  return typeof error === "object" && error !== null && "name" in error
    ? String(error.name)
    : undefined;
}
