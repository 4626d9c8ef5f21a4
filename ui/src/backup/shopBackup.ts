// Making and restoring whole-shop backups. A backup is the shop as it
// stood when the backup began (store/snapshot.ts), streamed out a piece at a
// time while the shop goes on working: to the host, which writes it into the
// backup folder, or, in a plain browser, through gzip into a download. A
// restore reads a backup a piece at a time, first to show what it would do,
// then into the stores as one transaction; in the program's window a backup
// of the shop as it is is made first, and no restore runs if that fails.
// Backups and restores run one at a time.
import { Dexie, type ObservabilitySet } from "dexie";
import { version } from "../../package.json";
import { DATABASE_NAME } from "../store/db";
import { callHost, hostAvailable } from "../store/host";
import { storeReason, type Outcome } from "../store/outcome";
import { STORE_NAMES, type StoreName } from "../store/records";
import { parseShopSettings, readShopSettings, writeShopSettings } from "../store/settings";
import {
  planShopRestore,
  restoreShop,
  shopSnapshot,
  type ShopPlan,
  type ShopRestoreMode,
} from "../store/shop";
import { noteBackup, refreshBackupState } from "./backupStatus";
import { listedBackupText, writeBackup, type BackupReason, type Listed } from "./hostBackups";
import {
  PieceSender,
  SHOP_FORMAT,
  SHOP_VERSION,
  ShopFileReader,
  writeShopFile,
  type ShopHeader,
} from "./shopFile";

let queue: Promise<unknown> = Promise.resolve();

/** Runs `work` once every backup and restore asked for before it has ended. */
export function oneAtATime<T>(work: () => Promise<T>): Promise<T> {
  const run = queue.then(work, work);
  queue = run.catch(() => {});
  return run;
}

// Writes to the three stores, counted from when the page began watching, and
// how many of them the last backup made into the folder holds.
let writes = 0;
let writesBackedUp: number | undefined;
let watching = false;
const storeParts = STORE_NAMES.map((store) => `idb://${DATABASE_NAME}/${store}/`);

/** Begins counting the writes to the stores, so that a backup knows whether it is needed. */
export function watchWrites(): void {
  if (watching) return;
  watching = true;
  Dexie.on("storagemutated", (parts: ObservabilitySet) => {
    if (storeParts.some((part) => part in parts)) writes++;
  });
}

/**
 * Whether the shop was written since the last backup the page made into the
 * folder; until it has made one, whether it may have been (it cannot know).
 */
export function writtenSinceBackup(): boolean {
  return writesBackedUp === undefined || writes > writesBackedUp;
}

/** The shop's settings as the settings file holds them; in a plain browser, as the page reads them. */
async function shopSettings(): Promise<object> {
  if (hostAvailable()) {
    const read = await callHost<{ shop: object | null }>("settings.read");
    return (read.ok && read.value?.shop) || {};
  }
  const read = await readShopSettings();
  return read.ok ? read.value.settings : {};
}

/**
 * Writes the whole file of the shop as it stands now to `send`, in pieces
 * of about a megabyte, a few on their way at a time. Gives the count of
 * writes the file holds.
 */
async function writeWholeShop(send: (piece: string) => Promise<void>): Promise<number> {
  const settings = await shopSettings();
  const snapshot = await shopSnapshot();
  const holds = writes;
  try {
    const header: ShopHeader = {
      format: SHOP_FORMAT,
      version: SHOP_VERSION,
      program: version,
      made: new Date().toISOString(),
      counts: snapshot.counts,
      settings,
    };
    const sender = new PieceSender(send);
    await writeShopFile(header, snapshot.records, sender.write);
    await sender.close();
    return holds;
  } finally {
    snapshot.close();
  }
}

/** Makes a backup into the host's backup folder. */
function backUpToFolder(reason: BackupReason): Promise<Outcome<Listed>> {
  noteBackup({ making: reason });
  let holds: number | undefined;
  return writeBackup(reason, async (send) => {
    holds = await writeWholeShop(send);
  }).then(async (made) => {
    if (made.ok && holds !== undefined) writesBackedUp = Math.max(writesBackedUp ?? 0, holds);
    noteBackup({ making: undefined });
    await refreshBackupState();
    return made;
  });
}

/** Makes a backup into the backup folder, once the backups and restores before it have ended. */
export function backUp(reason: Exclude<BackupReason, "before-restore">): Promise<Outcome<Listed>> {
  return oneAtATime(() => backUpToFolder(reason));
}

/** "varnello-2026-12-16-143005.json.gz", of the local time: the host's names for its backups. */
export function shopBackupName(at: Date): string {
  const two = (n: number) => String(n).padStart(2, "0");
  const day = `${at.getFullYear()}-${two(at.getMonth() + 1)}-${two(at.getDate())}`;
  return `varnello-${day}-${two(at.getHours())}${two(at.getMinutes())}${two(at.getSeconds())}.json.gz`;
}

/**
 * In a plain browser: builds the backup file, gzip-compressed as it is
 * written, and downloads it. Gives its name.
 */
export function downloadShopBackup(): Promise<Outcome<string>> {
  return oneAtATime(async () => {
    try {
      const gzip = new CompressionStream("gzip");
      const file = new Response(gzip.readable).blob();
      const writer = gzip.writable.getWriter();
      const encoder = new TextEncoder();
      await writeWholeShop(async (piece) => {
        await writer.ready;
        await writer.write(encoder.encode(piece));
      });
      await writer.close();
      const name = shopBackupName(new Date());
      const address = URL.createObjectURL(await file);
      const link = document.createElement("a");
      link.href = address;
      link.download = name;
      link.click();
      // the download has taken the file by then
      setTimeout(() => URL.revokeObjectURL(address), 60_000);
      return { ok: true, value: name };
    } catch (error) {
      return { ok: false, reason: storeReason(error) };
    }
  });
}

/** Where a restore reads a backup from: a file the shopkeeper chose, or a backup the host listed. */
export type BackupSource = { file: File } | { listed: string };

export const sourceName = (source: BackupSource) =>
  "file" in source ? source.file.name : source.listed;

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

/** The backup's text, a piece at a time. */
function sourceText(source: BackupSource): AsyncIterable<string> {
  return "file" in source ? chosenFileText(source.file) : listedBackupText(source.listed);
}

/** The backup's header and what restoring it would do, once it has been read to its end. */
export interface RestorePlan {
  header: ShopHeader;
  plan: ShopPlan;
}

/** Reads the whole backup, checking every record, and tells what restoring it would do. */
export async function planRestore(source: BackupSource): Promise<Outcome<RestorePlan>> {
  try {
    const file = new ShopFileReader(sourceText(source), sourceName(source));
    const header = await file.readHeader().catch(async (error: unknown) => {
      await file.close();
      throw error;
    });
    const plan = await planShopRestore(file.parts());
    return plan.ok ? { ok: true, value: { header, plan: plan.value } } : plan;
  } catch (error) {
    return { ok: false, reason: storeReason(error) };
  }
}

/** A restore run after the backup made before it. */
export type BackedUpRestore<T> =
  /** The backup could not be made: nothing was restored. */
  | { backedUp: false; reason: string }
  /** The backup was made (none in a plain browser), and the restore ran. */
  | { backedUp: true; before?: Listed; restored: Outcome<T> };

/**
 * In the program's window, backs the shop up into the folder (reason
 * "before-restore") and runs `restore` only once that backup is good;
 * in a plain browser, where there is no folder, runs it at once.
 */
export function afterBackingUp<T>(restore: () => Promise<Outcome<T>>): Promise<BackedUpRestore<T>> {
  return oneAtATime(async () => {
    let before: Listed | undefined;
    if (hostAvailable()) {
      const made = await backUpToFolder("before-restore");
      if (!made.ok)
        return {
          backedUp: false,
          reason:
            "Nothing was restored: the backup of the shop as it is, made before every restore, " +
            `could not be written (${made.reason}). Try again, or choose another backup folder.`,
        };
      before = made.value;
      noteBackup({ beforeRestore: before });
    }
    return { backedUp: true, before, restored: await restore() };
  });
}

/** What a whole-shop restore did. */
export interface ShopRestored {
  counts: Record<StoreName, number>;
  /**
   * A replace also brings back the shop's settings (its name and address on
   * the prints, the layout) when the backup holds any: whether they were
   * written. Undefined for a merge, which keeps the shop's own settings, and
   * for a backup that holds none.
   */
  settings?: Outcome;
}

/** Whether the settings a backup's header holds name anything. */
const holdsSettings = (settings: unknown) =>
  typeof settings === "object" && settings !== null && Object.keys(settings).length > 0;

/** Restores the whole shop from the backup, replacing it or merged into it. */
export function restoreWholeShop(
  source: BackupSource,
  mode: ShopRestoreMode,
): Promise<BackedUpRestore<ShopRestored>> {
  return afterBackingUp(async (): Promise<Outcome<ShopRestored>> => {
    const file = new ShopFileReader(sourceText(source), sourceName(source));
    let header: ShopHeader;
    try {
      header = await file.readHeader();
    } catch (error) {
      await file.close();
      return { ok: false, reason: storeReason(error) };
    }
    const restored = await restoreShop(mode, file.parts(), file.name);
    if (!restored.ok) return restored;
    if (mode !== "replace" || !holdsSettings(header.settings))
      return { ok: true, value: { counts: restored.value } };
    const settings = await writeShopSettings(parseShopSettings(header.settings).settings);
    return { ok: true, value: { counts: restored.value, settings } };
  });
}
