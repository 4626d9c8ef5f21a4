// Giving bill and entry numbers: inside the transaction that saves the
// invoice or entry, so a number is stored with its record or not given at
// all, and two saves never read the same place of the series.
import { Dexie } from "dexie";
import { db } from "./db";
import { nextNumber } from "./numbers";
import type { CounterRecord } from "./records";

export type Series = "invoice" | "entry";

type SeriesRecord = Extract<CounterRecord, { id: Series }>;

/**
 * The next number of the series, written as given. Must be called inside a
 * read-write transaction that holds db.Counters. Throws when the prefix is
 * unusable, which undoes the transaction.
 */
export async function giveNumber(
  series: Series,
  prefix: string,
  now = new Date(),
): Promise<string> {
  if (!Dexie.currentTransaction?.storeNames.includes("Counters"))
    throw new Error("giveNumber is called inside a transaction that holds the counters");
  const stored = (await db.Counters.get(series)) as SeriesRecord | undefined;
  const { number, state } = nextNumber(prefix, stored, now);
  await db.Counters.put({ id: series, ...state });
  return number;
}

/**
 * Where each series stands after a restore brought in `restored`: the later
 * of the two, so that no number is given again.
 */
export function laterSeries(
  stored: SeriesRecord | undefined,
  restored: SeriesRecord | undefined,
): SeriesRecord | undefined {
  if (!stored || !restored) return stored ?? restored;
  if (stored.year !== restored.year) {
    // financial years as text order within a century; the one nearer now wins
    const now = nextNumber("X", undefined, new Date()).state.year;
    const distance = (year: string) => Math.abs(Number(now.slice(0, 2)) - Number(year.slice(0, 2)));
    return distance(stored.year) <= distance(restored.year) ? stored : restored;
  }
  return stored.last >= restored.last ? stored : restored;
}
