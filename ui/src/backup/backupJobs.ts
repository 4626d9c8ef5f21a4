// The work of backups, as the backup worker runs it (backup.worker.ts):
// reading a backup file, parsing and checking its records, and storing them
// through the store's restore operations; and making a store's backup file.
// Each step tells how far it has come. None of it runs on the page's own
// thread, so a file of a hundred thousand records never holds a keystroke.
// Plain functions of their requests, tested without a worker.
import type { IndexableType } from "dexie";
import { db } from "../store/db";
import { pagesOf } from "../store/pages";
import { GIVEN_UP, restoreRecords } from "../store/restore";
import { storeReason, type Outcome } from "../lib/outcome";
import type { StoreName } from "../store/records";
import {
  planShopRestore,
  restoreShop,
  type RecordPart,
  type ShopPlan,
  type ShopRestoreMode,
} from "../store/shop";
import { BACKUP_TYPE, checkedRecords, readBackup, unreadFile, type ReadBackup } from "./storeFile";
import { ShopFileReader, type ShopHeader } from "./shopFile";
import type { Progress } from "./workProgress";

/** Where a whole-shop restore reads from: a chosen file, or a backup the host listed. */
export type BackupSource = { file: File } | { listed: string };

export const sourceName = (source: BackupSource) =>
  "file" in source ? source.file.name : source.listed;

/** What the page asks the worker to do. */
export type BackupRequest =
  /** Reads and parses a store's backup file, and keeps it for the checks and the write. */
  | { kind: "readStoreFile"; file: File }
  /** Checks the file read last against the store its name gives. */
  | { kind: "checkStoreFile"; store: StoreName }
  /** Writes the file read and checked last into its store. */
  | { kind: "writeStoreFile"; store: StoreName }
  | { kind: "planShop"; source: BackupSource }
  | { kind: "restoreShop"; source: BackupSource; mode: ShopRestoreMode }
  /** Makes the store's backup file from the store as it is. */
  | { kind: "storeFile"; store: StoreName };

/** What each request gives back. */
export interface BackupAnswers {
  readStoreFile: { name: string; count?: number } | { name: string; unreadable: string };
  checkStoreFile: { count: number } | { refused: string };
  writeStoreFile: Outcome;
  planShop: Outcome<RestorePlan>;
  restoreShop: Outcome<ShopRestoreDone>;
  storeFile: { file: Blob; count: number };
}

/** The backup's header and what restoring it would do, once it has been read to its end. */
export interface RestorePlan {
  header: ShopHeader;
  plan: ShopPlan;
}

/** What a whole-shop restore wrote, and the settings its backup holds. */
export interface ShopRestoreDone {
  counts: Record<StoreName, number>;
  settings: unknown;
}

/** What a job is given: where it tells its progress, how it is given up, how it reads a listed backup. */
export interface JobContext {
  progress: (progress: Progress) => void;
  signal: AbortSignal;
  listedText: (name: string) => AsyncIterable<string>;
}

/**
 * Runs the page's requests, one at a time, keeping between them the store
 * file last read (the "pending upload" that "UPLOAD" writes).
 */
export class BackupJobs {
  private read: ReadBackup | undefined;
  private checked: object[] | undefined;

  async run<K extends BackupRequest["kind"]>(
    request: Extract<BackupRequest, { kind: K }>,
    context: JobContext,
  ): Promise<BackupAnswers[K]> {
    const answer = await this.answer(request, context);
    return answer as BackupAnswers[K];
  }

  private async answer(
    request: BackupRequest,
    context: JobContext,
  ): Promise<BackupAnswers[BackupRequest["kind"]]> {
    switch (request.kind) {
      case "readStoreFile":
        return this.readStoreFile(request.file, context);
      case "checkStoreFile":
        return this.checkStoreFile(request.store, context);
      case "writeStoreFile":
        return this.writeStoreFile(request.store, context);
      case "planShop":
        return planShop(request.source, context);
      case "restoreShop":
        return restoreWholeShop(request.source, request.mode, context);
      case "storeFile":
        return storeFile(request.store, context);
    }
  }

  private async readStoreFile(
    file: File,
    { progress, signal }: JobContext,
  ): Promise<BackupAnswers["readStoreFile"]> {
    [this.read, this.checked] = [undefined, undefined];
    let text: string;
    try {
      text = await fileText(file, signal, (done) =>
        progress({ step: "Reading the file", done, total: file.size, unit: "bytes" }),
      );
    } catch (error) {
      signal.throwIfAborted();
      const unread = unreadFile(file.name, error);
      this.read = unread;
      return unread;
    }
    progress({ step: "Reading the records", done: 0, unit: "records" });
    const read = readBackup(file.name, text);
    this.read = read;
    if ("unreadable" in read) return read;
    return {
      name: read.name,
      count: Array.isArray(read.content) ? read.content.length : undefined,
    };
  }

  private checkStoreFile(
    store: StoreName,
    { progress }: JobContext,
  ): BackupAnswers["checkStoreFile"] {
    this.checked = undefined;
    if (!this.read) return { refused: "No file has been read." };
    const count =
      "content" in this.read && Array.isArray(this.read.content) ? this.read.content : [];
    progress({ step: "Checking the records", done: 0, total: count.length, unit: "records" });
    const checked = checkedRecords(store, this.read);
    if ("refused" in checked) return checked;
    this.checked = checked.records;
    return { count: checked.records.length };
  }

  private async writeStoreFile(
    store: StoreName,
    { progress, signal }: JobContext,
  ): Promise<Outcome> {
    const records = this.checked;
    const file = this.read?.name;
    if (!records) return { ok: false, reason: "No file has been checked." };
    // once written, the file is chosen again to be uploaded again: its records go
    [this.read, this.checked] = [undefined, undefined];
    const total = records.length;
    progress({ step: "Storing the records", done: 0, total, unit: "records" });
    return restoreRecords(store, records, {
      signal,
      file,
      onWritten: (done) => progress({ step: "Storing the records", done, total, unit: "records" }),
    });
  }
}

/** How long the worker reads a page of a store for: nothing waits for its thread. */
const WORKER_PAGE_MS = 250;

/**
 * The store's backup file: its records in key order as one compact JSON
 * array, exactly as JSON.stringify writes the whole list, made a page at a
 * time. Each page is read in a transaction of its own, so that Save never
 * waits for a download; the page offering the file makes it anew after any
 * write it sees meanwhile.
 */
export async function storeFile(
  store: StoreName,
  { progress, signal }: JobContext,
): Promise<{ file: Blob; count: number }> {
  const table = db.table<{ id: IndexableType }>(store);
  const total = await table.count();
  const parts: string[] = ["["];
  let count = 0;
  progress({ step: "Preparing the file", done: 0, total, unit: "records" });
  for await (const page of pagesOf(table, WORKER_PAGE_MS)) {
    signal.throwIfAborted();
    parts.push((count > 0 ? "," : "") + JSON.stringify(page).slice(1, -1));
    count += page.length;
    progress({
      step: "Preparing the file",
      done: count,
      total: Math.max(count, total),
      unit: "records",
    });
  }
  parts.push("]");
  return { file: new Blob(parts, { type: BACKUP_TYPE }), count };
}

/**
 * A file's text, as `File.text()` reads it (UTF-8, a byte-order mark
 * dropped, a broken sequence replaced), a piece at a time so that the
 * bytes read can be told and the read given up.
 */
export async function fileText(
  file: Blob,
  signal: AbortSignal,
  onRead: (bytes: number) => void,
): Promise<string> {
  const reader = file.stream().getReader();
  const decoder = new TextDecoder();
  const pieces: string[] = [];
  let bytes = 0;
  try {
    for (;;) {
      signal.throwIfAborted();
      const { done, value } = await reader.read();
      if (done) break;
      bytes += value.length;
      pieces.push(decoder.decode(value, { stream: true }));
      onRead(bytes);
    }
  } finally {
    reader.releaseLock();
  }
  pieces.push(decoder.decode());
  return pieces.join("");
}

/** A chosen file's text: gzip-compressed as the backups are, or plain, once someone unpacked it. */
async function* chosenFileText(file: File): AsyncGenerator<string> {
  const start = new Uint8Array(await file.slice(0, 2).arrayBuffer());
  const gzipped = start[0] === 0x1f && start[1] === 0x8b;
  let bytes: ReadableStream<BufferSource> = file.stream();
  if (gzipped) bytes = bytes.pipeThrough(new DecompressionStream("gzip"));
  const text = bytes.pipeThrough(new TextDecoderStream()).getReader();
  try {
    for (;;) {
      const { done, value } = await text.read().catch((error: unknown) => {
        throw new Error(`The file ${file.name} could not be read (${storeReason(error)}).`);
      });
      if (done) return;
      yield value;
    }
  } finally {
    text.releaseLock();
  }
}

/** The backup's reader, its header read. */
async function openBackup(
  source: BackupSource,
  { listedText }: JobContext,
): Promise<{ file: ShopFileReader; header: ShopHeader }> {
  const text = "file" in source ? chosenFileText(source.file) : listedText(source.listed);
  const file = new ShopFileReader(text, sourceName(source));
  try {
    return { file, header: await file.readHeader() };
  } catch (error) {
    await file.close();
    throw error;
  }
}

/**
 * The parts as they are read, each told as `step` and its records counted
 * against the header's, given up at the next part once the signal is
 * aborted. The step is told at once, before the first part is asked for.
 */
function told(
  parts: AsyncIterable<RecordPart>,
  header: ShopHeader,
  step: string,
  { progress, signal }: JobContext,
): AsyncGenerator<RecordPart> {
  const total = header.counts.Stocks + header.counts.Customers + header.counts.Invoices;
  progress({ step, done: 0, total, unit: "records" });
  return (async function* () {
    let done = 0;
    for await (const part of parts) {
      signal.throwIfAborted();
      yield part;
      done += part.records.length;
      progress({ step, done, total, unit: "records" });
    }
  })();
}

/** Reads the whole backup, checking every record, and tells what restoring it would do. */
export async function planShop(
  source: BackupSource,
  context: JobContext,
): Promise<Outcome<RestorePlan>> {
  try {
    const { file, header } = await openBackup(source, context);
    const plan = await planShopRestore(told(file.parts(), header, "Reading the backup", context));
    return plan.ok ? { ok: true, value: { header, plan: plan.value } } : plan;
  } catch (error) {
    return { ok: false, reason: context.signal.aborted ? GIVEN_UP : storeReason(error) };
  }
}

/** Restores the whole shop from the backup, in one transaction. */
export async function restoreWholeShop(
  source: BackupSource,
  mode: ShopRestoreMode,
  context: JobContext,
): Promise<Outcome<ShopRestoreDone>> {
  let opened: Awaited<ReturnType<typeof openBackup>>;
  try {
    opened = await openBackup(source, context);
  } catch (error) {
    return { ok: false, reason: storeReason(error) };
  }
  const { file, header } = opened;
  const parts = told(file.parts(), header, "Restoring the shop", context);
  const restored = await restoreShop(mode, parts, {
    signal: context.signal,
    file: sourceName(source),
  });
  return restored.ok
    ? { ok: true, value: { counts: restored.value, settings: header.settings } }
    : restored;
}
