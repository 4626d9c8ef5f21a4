// Loads a backup's records into their store: one transaction, written a
// part at a time, every record under its own key (a record without `id`
// under a new one). Records the store refuses are skipped and the rest are
// stored. Customers' summaries follow in the same transaction. A restore
// given up before its end (its signal aborted) writes nothing.
import { Dexie } from "dexie";
import { db } from "./db";
import { errorText, type Outcome } from "../lib/outcome";
import { logWrite } from "./editLog";
import type { CustomerRecord, StoreName } from "./records";
import { matchSummaries, summaryOf } from "./summaries";

/** How many records are put at once: the restore can be given up between two parts. */
export const RESTORE_PART = 2_000;

/** What a long write is told as it goes, and how it is given up. */
export interface Steps {
  /** Called after each part, with how many records have been written so far. */
  onWritten?: (done: number) => void;
  /** Once aborted, the write is given up at the next part and nothing is stored. */
  signal?: AbortSignal;
}

/** What a restore given up by the shopkeeper says. */
export const GIVEN_UP = "The restore was cancelled: nothing was written.";

/**
 * Stores the records; when the store refused some of them, or the whole
 * write, the reason says how many and which were not stored, and why.
 */
export async function restoreRecords(
  store: StoreName,
  records: readonly object[],
  { onWritten, signal, file = "" }: Steps & { file?: string } = {},
): Promise<Outcome> {
  try {
    const tables = store === "Customers" ? [db.Customers, db.Summaries] : [db.table(store)];
    const refused = await db.transaction("rw", [...tables, db.Log], async () => {
      const refused: Record<number, unknown> = {};
      let withoutKey = false;
      for (let start = 0; start < records.length; start += RESTORE_PART) {
        signal?.throwIfAborted();
        const part = records.slice(start, start + RESTORE_PART);
        const partRefused = await bulkPutKeeping(store, part);
        for (const [pos, error] of Object.entries(partRefused ?? {}))
          refused[start + Number(pos)] = error;
        if (store === "Customers") {
          await putSummaries(part as CustomerRecord[], partRefused);
          withoutKey ||= part.some((record) => (record as CustomerRecord).id === undefined);
        }
        onWritten?.(start + part.length);
      }
      // those that came without a key are the customers still without a summary
      if (withoutKey) await matchSummaries(db.Customers, db.Summaries);
      // the last chance to give up: nothing is committed before this returns
      signal?.throwIfAborted();
      const stored = records.length - Object.keys(refused).length;
      await logWrite({
        kind: "restore",
        action: "restore",
        store,
        after: { file, records: records.length, stored },
      });
      return Object.keys(refused).length > 0 ? refused : undefined;
    });
    return refused
      ? { ok: false, reason: failureText(store, records, refused) }
      : { ok: true, value: undefined };
  } catch (error) {
    if (signal?.aborted) return { ok: false, reason: GIVEN_UP };
    return { ok: false, reason: failureText(store, records, undefined, error) };
  }
}

/**
 * Puts the records and keeps those the store took when it refuses others:
 * the refusals, caught here, do not undo the transaction. Gives the
 * refusals by position, or undefined when there were none.
 */
async function bulkPutKeeping(
  store: StoreName,
  records: readonly object[],
): Promise<Record<number, unknown> | undefined> {
  try {
    await db.table(store).bulkPut(records as object[]);
    return undefined;
  } catch (error) {
    if (error instanceof Dexie.BulkError) return error.failuresByPos;
    throw error;
  }
}

/** The summaries of the customers stored that came with a key; the others get theirs at the end. */
async function putSummaries(
  records: readonly CustomerRecord[],
  refused: Record<number, unknown> = {},
): Promise<void> {
  const keyed = records.filter((record, pos) => !(pos in refused) && record.id !== undefined);
  await db.Summaries.bulkPut(keyed.map(summaryOf));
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

/** Why the store refused a record, as a sentence. */
export function explained(store: string, error: unknown): string {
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
