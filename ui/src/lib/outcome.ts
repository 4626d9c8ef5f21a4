// What every store operation and every call to the host gives back: what
// it did, or, when the store or the host refused or failed, its reason in
// words the screen can show. An operation never rejects, and a store write
// that fails has written nothing.

export type Outcome<T = void> = { ok: true; value: T } | { ok: false; reason: string };

/** What a delete gives back: the record as it was, and the write that puts it back whole. */
export interface Deleted<T> {
  record: T;
  putBack: () => Promise<Outcome>;
}

/** Runs one write (a single request or one transaction) and gives back how it went. */
export async function outcome<T>(write: () => Promise<T>): Promise<Outcome<T>> {
  try {
    return { ok: true, value: await write() };
  } catch (error) {
    return { ok: false, reason: storeReason(error) };
  }
}

/**
 * The store's own words for a failure. Dexie wraps the error of a failed
 * transaction (an AbortError) and keeps the one that caused it as `inner`.
 */
export function storeReason(error: unknown): string {
  const cause = (error as { inner?: unknown } | null)?.inner ?? error;
  if (cause instanceof Error || cause instanceof DOMException) return cause.message || cause.name;
  return String(cause);
}

/** An error with its name, as in "ConstraintError: Unable to add key to index". */
export function errorText(error: unknown): string {
  if (
    error instanceof Error ||
    (typeof error === "object" && error !== null && "message" in error)
  ) {
    const { name, message } = error as { name?: unknown; message?: unknown };
    return [name, message].filter(Boolean).join(": ");
  }
  return String(error);
}
