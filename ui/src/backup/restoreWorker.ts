// The page's side of the restore worker (restore.worker.ts): it hands the
// worker a request, shows the progress the worker tells, answers its asks
// for the text of a backup the host listed (only the page can call the
// host), and gives the request's answer back. One worker serves one
// restore, from the file's choosing to its write, and is ended with it.
import { listedBackupText } from "./hostBackups";
import type { RestoreAnswers, RestoreRequest } from "./restoreJobs";
import type { Progress } from "./workProgress";

/** What the page tells the worker. */
export type ToWorker =
  | { kind: "run"; id: number; request: RestoreRequest }
  /** Gives up the request under way: a write in progress is rolled back. */
  | { kind: "cancel" }
  | { kind: "text"; stream: number; piece?: string; done: boolean; error?: string };

/** What the worker tells the page. */
export type ToPage =
  | { kind: "progress"; progress: Progress }
  | { kind: "answer"; id: number; answer: unknown }
  | { kind: "failed"; id: number; reason: string }
  /** The next piece of a listed backup's text; a `close` ends the reading early. */
  | { kind: "needText"; stream: number; name: string; close?: boolean };

/** Why a request has no answer: the worker could not be started, or failed. */
export class WorkerFailure extends Error {}

/** A request given no answer because the worker was ended. */
export class WorkerEnded extends Error {}

interface Pending {
  id: number;
  resolve: (answer: unknown) => void;
  reject: (error: Error) => void;
}

export class RestoreWorker {
  private readonly worker = new Worker(new URL("./restore.worker.ts", import.meta.url), {
    type: "module",
    name: "restore",
  });
  private pending: Pending | undefined;
  private lastId = 0;
  private readonly streams = new Map<number, AsyncIterator<string>>();
  private closed = false;

  /** `onProgress` hears each step of each request as the worker tells it. */
  constructor(private readonly onProgress: (progress: Progress) => void = () => {}) {
    this.worker.onmessage = (event: MessageEvent<ToPage>) => void this.heard(event.data);
    this.worker.onerror = (event) => {
      event.preventDefault();
      this.fail(`the restore's worker stopped (${event.message || "it could not be loaded"})`);
    };
    this.worker.onmessageerror = () => this.fail("the restore's worker sent what cannot be read");
  }

  /** Runs the request in the worker; one at a time. */
  run<K extends RestoreRequest["kind"]>(
    request: Extract<RestoreRequest, { kind: K }>,
  ): Promise<RestoreAnswers[K]> {
    if (this.closed) return Promise.reject(new WorkerEnded("the restore's worker has ended"));
    if (this.pending) return Promise.reject(new Error("one request at a time"));
    const id = ++this.lastId;
    return new Promise((resolve, reject) => {
      this.pending = { id, resolve: resolve as (answer: unknown) => void, reject };
      this.post({ kind: "run", id, request });
    });
  }

  /** Gives up the request under way; its answer says so once the worker has given it up. */
  cancel(): void {
    if (!this.closed) this.post({ kind: "cancel" });
  }

  /** Ends the worker at once, whatever it was doing; a request under way gets no answer. */
  close(): void {
    if (this.closed) return;
    this.closed = true;
    this.worker.terminate();
    for (const stream of this.streams.values()) void stream.return?.();
    this.streams.clear();
    const pending = this.pending;
    this.pending = undefined;
    pending?.reject(new WorkerEnded("the restore's worker was ended"));
  }

  private post(message: ToWorker): void {
    this.worker.postMessage(message);
  }

  private fail(reason: string): void {
    const pending = this.pending;
    this.pending = undefined;
    pending?.reject(new WorkerFailure(reason));
  }

  private async heard(message: ToPage): Promise<void> {
    switch (message.kind) {
      case "progress":
        this.onProgress(message.progress);
        return;
      case "answer":
      case "failed": {
        const pending = this.pending;
        if (pending?.id !== message.id) return;
        this.pending = undefined;
        if (message.kind === "answer") pending.resolve(message.answer);
        else pending.reject(new WorkerFailure(message.reason));
        return;
      }
      case "needText":
        return this.sendText(message.stream, message.name, message.close);
    }
  }

  private async sendText(stream: number, name: string, close?: boolean): Promise<void> {
    let text = this.streams.get(stream);
    if (close) {
      this.streams.delete(stream);
      await text?.return?.();
      return;
    }
    if (!text) {
      text = listedBackupText(name)[Symbol.asyncIterator]();
      this.streams.set(stream, text);
    }
    try {
      const next = await text.next();
      if (next.done) this.streams.delete(stream);
      if (!this.closed)
        this.post({
          kind: "text",
          stream,
          piece: next.done ? undefined : next.value,
          done: !!next.done,
        });
    } catch (error) {
      this.streams.delete(stream);
      if (!this.closed)
        this.post({
          kind: "text",
          stream,
          done: true,
          error: error instanceof Error ? error.message : String(error),
        });
    }
  }
}
