// The restore worker: runs the page's restore requests (restoreJobs.ts) off
// the page's thread, telling their progress as they go. Progress is told
// at most every PROGRESS_MS, and whenever the step changes.
import { RestoreJobs } from "./restoreJobs";
import type { ToPage, ToWorker } from "./restoreWorker";
import type { Progress } from "./workProgress";

/** What this file needs of the worker's global scope. */
interface WorkerScope {
  postMessage(message: ToPage): void;
  onmessage: ((event: MessageEvent<ToWorker>) => void) | null;
}
const scope = self as unknown as WorkerScope;

const PROGRESS_MS = 100;

const jobs = new RestoreJobs();
let controller = new AbortController();
let lastStream = 0;
/** The listed backups' texts being read, each waiting for its next piece. */
const awaiting = new Map<number, (reply: Extract<ToWorker, { kind: "text" }>) => void>();

let told: { step: string; at: number } | undefined;
function progress(progress: Progress): void {
  const now = performance.now();
  const finished = progress.total !== undefined && progress.done >= progress.total;
  if (told?.step === progress.step && now - told.at < PROGRESS_MS && !finished) return;
  told = { step: progress.step, at: now };
  scope.postMessage({ kind: "progress", progress });
}

/** A listed backup's text, asked of the page a piece at a time. */
async function* listedText(name: string): AsyncGenerator<string> {
  const stream = ++lastStream;
  let ended = false;
  try {
    for (;;) {
      const reply = await new Promise<Extract<ToWorker, { kind: "text" }>>((resolve) => {
        awaiting.set(stream, resolve);
        scope.postMessage({ kind: "needText", stream, name });
      });
      if (reply.error !== undefined) {
        ended = true;
        throw new Error(reply.error);
      }
      if (reply.piece !== undefined) yield reply.piece;
      if (reply.done) {
        ended = true;
        return;
      }
    }
  } finally {
    awaiting.delete(stream);
    if (!ended) scope.postMessage({ kind: "needText", stream, name, close: true });
  }
}

scope.onmessage = ({ data }) => {
  switch (data.kind) {
    case "cancel":
      controller.abort();
      return;
    case "text":
      awaiting.get(data.stream)?.(data);
      return;
    case "run": {
      controller = new AbortController();
      told = undefined;
      const { id, request } = data;
      jobs.run(request, { progress, signal: controller.signal, listedText }).then(
        (answer) => scope.postMessage({ kind: "answer", id, answer }),
        (error: unknown) =>
          scope.postMessage({
            kind: "failed",
            id,
            reason: error instanceof Error ? error.message : String(error),
          }),
      );
    }
  }
};
