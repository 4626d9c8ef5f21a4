// The edit log's chain: each entry carries the SHA-256 of the entry before
// it and of its own content, so an entry changed or taken away afterwards
// shows as a break. The digest is worked out synchronously, inside the
// transaction that writes the entry: Web Crypto's digest answers with a
// promise, and awaiting anything but IndexedDB ends a transaction early.
import { sha256 } from "@noble/hashes/sha2.js";
import { bytesToHex, utf8ToBytes } from "@noble/hashes/utils.js";
import type { LogEntry } from "./records";

/** An entry's content: everything but its chain fields. */
export type LogContent = Omit<LogEntry, "prev" | "hash">;

/**
 * The content as the digest reads it: its fields in a fixed order, whatever
 * order they came in; an origin, which only some entries have, last.
 */
function contentText(entry: LogContent): string {
  const { id, at, kind, action, store, key, customer, before, after, reason, origin } = entry;
  const fields = [id, at, kind, action, store, key, customer, before, after, reason];
  if (origin !== undefined) fields.push(origin);
  return JSON.stringify(fields);
}

/** The digest of an entry that follows the entry whose digest is `prev` ("" for the first). */
export function entryHash(prev: string, entry: LogContent): string {
  return bytesToHex(sha256(utf8ToBytes(`${prev}\n${contentText(entry)}`)));
}

/** The entry with its chain fields, following `prev`. */
export function chained(prev: string, content: LogContent): LogEntry {
  return { ...content, prev, hash: entryHash(prev, content) };
}

/** Where a check of the chain has reached: the last entry found sound. */
export interface ChainPoint {
  upTo: number;
  hash: string;
}

export const CHAIN_START: ChainPoint = { upTo: 0, hash: "" };

/** A break in the chain: the entry where it shows, and what is wrong there. */
export interface ChainBreak {
  id: number;
  problem: string;
}

/**
 * Checks entries that follow `from`, in key order, and gives the point
 * reached, or the first break: an entry whose content no longer gives its
 * digest (changed), one that does not name the digest of the entry before
 * (changed or removed before it), or a key skipped (removed).
 */
export function checkEntries(
  from: ChainPoint,
  entries: Iterable<LogEntry>,
): { point: ChainPoint } | { broken: ChainBreak } {
  let point = from;
  for (const entry of entries) {
    const expected = point.upTo + 1;
    if (entry.id !== expected)
      return {
        broken: {
          id: expected,
          problem:
            entry.id > expected
              ? `log entry ${expected}${entry.id > expected + 1 ? ` to ${entry.id - 1}` : ""} ${entry.id > expected + 1 ? "are" : "is"} missing: the log goes from entry ${point.upTo} to entry ${entry.id}.`
              : `log entry ${entry.id} is out of order.`,
        },
      };
    if (entry.prev !== point.hash)
      return {
        broken: {
          id: entry.id,
          problem: `log entry ${entry.id} does not follow entry ${point.upTo}: an entry before it was changed or replaced.`,
        },
      };
    if (entryHash(entry.prev, entry) !== entry.hash)
      return {
        broken: {
          id: entry.id,
          problem: `log entry ${entry.id} (${entry.action} in ${entry.store}, ${entry.at}) was changed after it was written.`,
        },
      };
    point = { upTo: entry.id, hash: entry.hash };
  }
  return { point };
}
