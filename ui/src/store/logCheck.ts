// The check of the edit log's chain at start: on a worker, so the first
// screen is never held up, going on from where the last check reached.
// Screens read its outcome; a break is also told at once, plainly.
import { useSyncExternalStore } from "react";
import { DATABASE_NAME, db } from "./db";
import type { ChainBreak, ChainPoint } from "./logChain";

export type ChainCheck =
  | { state: "checking" }
  | { state: "sound"; point: ChainPoint }
  | { state: "broken"; broken: ChainBreak }
  | { state: "failed"; reason: string };

let current: ChainCheck = { state: "checking" };
const listeners = new Set<() => void>();

function publish(next: ChainCheck) {
  current = next;
  listeners.forEach((listener) => listener());
}

/** Starts the check; what it finds is published, and a break is told in a message. */
export async function checkLogChain(): Promise<ChainCheck> {
  publish({ state: "checking" });
  // the page's schema first, so that the worker finds every store there
  await db.open();
  const worker = new Worker(new URL("./logCheck.worker.ts", import.meta.url), { type: "module" });
  const answer = await new Promise<ChainCheck>((resolve) => {
    worker.onmessage = ({ data }) => {
      if ("broken" in data) resolve({ state: "broken", broken: data.broken });
      else if ("point" in data) resolve({ state: "sound", point: data.point });
      else resolve({ state: "failed", reason: data.failed });
    };
    worker.onerror = (event) => resolve({ state: "failed", reason: event.message });
    worker.postMessage({ database: DATABASE_NAME });
  });
  worker.terminate();
  publish(answer);
  if (answer.state === "broken")
    alert(
      `The edit log is broken at entry ${answer.broken.id}: ${answer.broken.problem} ` +
        "The log may have been changed outside this program; keep a backup of the shop as it is.",
    );
  return answer;
}

/** The last check's outcome, for a screen. */
export function useChainCheck(): ChainCheck {
  return useSyncExternalStore(
    (listener) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    () => current,
  );
}
