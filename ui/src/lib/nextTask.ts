// Work done in steps yields between them, so that what waits for the
// page's thread (a keystroke, a paint) is handled before the next step.

/** Lets the page handle what waits (a keystroke, a paint) before going on. */
export function nextTask(): Promise<void> {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });
}

/** How long a step runs before the page gets its thread back: a keystroke waits no longer. */
export const STEP_MS = 8;

export interface Steps {
  /** False once the work is not wanted any more: it stops at the next step. */
  going?: () => boolean;
  /** What a step ends with: the page's turn (tests give their own). */
  yieldTo?: () => Promise<void>;
  stepMs?: number;
  /** How many items are worked between two looks at the clock. */
  chunk?: number;
}

/**
 * Works through items 0 to `count` a chunk at a time, `work(start, end)`,
 * in steps of about `stepMs` with the page handling what waits between
 * them (a machine's speed decides how many chunks a step holds); false if
 * `going` stopped it first.
 */
export async function inSteps(
  count: number,
  work: (start: number, end: number) => void,
  { going = () => true, yieldTo = nextTask, stepMs = STEP_MS, chunk = 250 }: Steps = {},
): Promise<boolean> {
  let stepStart = performance.now();
  for (let start = 0; start < count; start += chunk) {
    if (start > 0 && performance.now() - stepStart >= stepMs) {
      await yieldTo();
      stepStart = performance.now();
    }
    if (!going()) return false;
    work(start, Math.min(count, start + chunk));
  }
  return true;
}

/** `items` mapped by `each`, in steps (see inSteps). */
export async function mapInSteps<T, U>(
  items: readonly T[],
  each: (item: T, index: number) => U,
  steps?: Steps,
): Promise<U[]> {
  const mapped: U[] = new Array<U>(items.length);
  await inSteps(
    items.length,
    (start, end) => {
      for (let i = start; i < end; i++) mapped[i] = each(items[i], i);
    },
    steps,
  );
  return mapped;
}
