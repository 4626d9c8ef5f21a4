// What a whole-shop restore does with the books a backup carries beside the
// three stores: the number series go on from the later of the shop's and
// the file's, and the file's log entries that the shop's log lacks are added
// after its own, which are never changed, removed or cut short.
//
// An entry is the same entry wherever it is found by the digest it was
// first written with. One that follows on the shop's last entry (the shop's
// log is where the file's was when the backup was made, or empty) is added
// as it is, its chain unbroken. Any other (the file is another shop's, or
// the shop's log went on since) is added at the end of the shop's chain,
// chained anew, naming its origin: its key and digest in the log it was
// written in, and the file it came in.
import { db } from "./db";
import { laterSeries } from "./counters";
import { chained, type LogContent } from "./logChain";
import type { CounterRecord, LogEntry } from "./records";

/** A record of "Counters" that is a number series; the chain check's own place is the shop's. */
type SeriesRecord = Extract<CounterRecord, { id: "invoice" | "entry" }>;

function isSeries(record: unknown): record is SeriesRecord {
  const { id, year, last } = (record ?? {}) as Partial<SeriesRecord>;
  return (id === "invoice" || id === "entry") && typeof year === "string" && Number.isInteger(last);
}

/**
 * Puts each series of the file's `records` at the later of where it stands
 * in the shop and in the file, so that no number is given twice. Must run
 * inside a read-write transaction holding db.Counters.
 */
export async function mergeSeries(records: readonly object[]): Promise<void> {
  for (const restored of records.filter(isSeries)) {
    const stored = (await db.Counters.get(restored.id)) as SeriesRecord | undefined;
    const later = laterSeries(stored, restored);
    if (later && later !== stored) await db.Counters.put({ ...later });
  }
}

/** The digest an entry was first written with: its own, or its origin's. */
const firstDigest = (entry: LogEntry) => entry.origin?.hash ?? entry.hash;

function isEntry(record: unknown): record is LogEntry {
  const { id, hash, prev } = (record ?? {}) as Partial<LogEntry>;
  return Number.isInteger(id) && typeof hash === "string" && typeof prev === "string";
}

/**
 * Adds the entries of the file's log (a part of it, in key order) that the
 * shop's log lacks, after its last one; gives how many were added. Must run
 * inside a read-write transaction holding db.Log, parts one after another.
 */
export async function addLackingEntries(records: readonly object[], file: string): Promise<number> {
  const entries = records.filter(isEntry);
  if (entries.length === 0) return 0;
  // the shop's entries at the same keys, and at the keys their origins name
  const keys = [...new Set(entries.flatMap((e) => (e.origin ? [e.id, e.origin.id] : [e.id])))];
  const atKeys = await db.Log.bulkGet(keys);
  const held = new Set<string>();
  for (const entry of atKeys) if (entry) held.add(`${entry.id} ${entry.hash}`);
  const brought = await db.Log.where("origin.hash").anyOf(entries.map(firstDigest)).toArray();
  const broughtDigests = new Set(brought.map(firstDigest));
  const has = (entry: LogEntry) =>
    held.has(`${entry.id} ${entry.hash}`) ||
    (entry.origin !== undefined && held.has(`${entry.origin.id} ${entry.origin.hash}`)) ||
    broughtDigests.has(firstDigest(entry));

  let last = await db.Log.orderBy(":id").last();
  const added: LogEntry[] = [];
  for (const entry of entries) {
    if (has(entry)) continue;
    const lastId = last?.id ?? 0;
    const follows = entry.id === lastId + 1 && entry.prev === (last?.hash ?? "");
    const next = follows ? { ...entry } : broughtIn(entry, lastId + 1, last?.hash ?? "", file);
    added.push(next);
    last = next;
  }
  if (added.length > 0) await db.Log.bulkAdd(added);
  return added.length;
}

const firstOf = (entry: LogEntry) => ({ id: entry.id, hash: entry.hash });

/** The entry as the next of the shop's chain, with where it was first written. */
function broughtIn(entry: LogEntry, id: number, prev: string, file: string): LogEntry {
  const content: Partial<LogEntry> = {
    ...entry,
    id,
    origin: entry.origin ?? { ...firstOf(entry), file },
  };
  delete content.prev;
  delete content.hash;
  return chained(prev, content as LogContent);
}
