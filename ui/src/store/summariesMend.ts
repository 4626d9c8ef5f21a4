// How far the mend of the customers' summaries has gone, for the notice the
// frame shows while it runs: after an upgrade from a database without
// summaries, every customer's record is read once, a step at a time, and a
// busy shop's customer list is incomplete until then.
import { useSyncExternalStore } from "react";

export interface MendProgress {
  /** Customers whose summaries have been made. */
  done: number;
  /** Customers that had none when the mend began. */
  total: number;
}

let current: MendProgress | undefined;
const listeners = new Set<() => void>();

/** Told by the mend after each step; undefined once it has ended. */
export function tellMendProgress(progress: MendProgress | undefined): void {
  current = progress;
  listeners.forEach((listener) => listener());
}

/** Calls `listener` after each step the mend tells; gives the function that stops it. */
export function watchMendProgress(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** The mend's progress while it runs; undefined when none is running. */
export function mendProgress(): MendProgress | undefined {
  return current;
}

export function useMendProgress(): MendProgress | undefined {
  // nothing is mended in the home screen the build writes
  return useSyncExternalStore(watchMendProgress, mendProgress, () => undefined);
}
