// The host's automatic backups as the page asks for them (the host writes,
// lists and keeps them in the backup folder; the page never names a path,
// only a name the host listed). Every call gives the host's answer, or its
// refusal as one sentence the page can show.
import { callHost } from "../store/host";
import type { Outcome } from "../lib/outcome";
import type { StoreCounts } from "./shopFile";

/** One backup in the folder, newest first in the list. */
export interface Listed {
  name: string;
  /** Local time, ISO text without zone: "2026-12-16T14:30:05". */
  made: string;
  /** Bytes. */
  size: number;
  /** What its header says; read back whole only when it is good. */
  counts: StoreCounts;
  /** Read back whole, each store's records counted against its header. */
  good: boolean;
  /** Whether it was read: until then it is neither good nor known to be damaged. */
  checked: boolean;
  /** Why it is not good, once that is known. */
  problem: string | null;
}

/** The last attempt at a backup, made or failed. */
export interface Attempt {
  time: string;
  ok: boolean;
  name: string | null;
  reason: string | null;
}

export interface BackupState {
  folder: string;
  folderIsDefault: boolean;
  /** Where the program keeps the shop's records on this computer; null when unknown. */
  recordsFolder?: string | null;
  backups: Listed[];
  last: Attempt | null;
  /** What the home screen warns of, when the backups are behind or failing. */
  warning: string | null;
}

export type BackupReason = "automatic" | "manual" | "before-restore" | "before-import";

export const readBackupState = () => callHost<BackupState>("backup.state");

/**
 * Writes a backup into the folder: `write` is handed a function that sends
 * the file's text a piece at a time. The host takes the file as good only
 * once it has it whole and has read it back; anything that fails before
 * leaves no file.
 */
export async function writeBackup(
  reason: BackupReason,
  write: (send: (text: string) => Promise<void>) => Promise<void>,
): Promise<Outcome<Listed>> {
  const begun = await callHost<{ handle: number }>("backup.begin", { reason });
  if (!begun.ok) return begun;
  const { handle } = begun.value;
  try {
    await write(async (text) => {
      const appended = await callHost<null>("backup.append", { handle, text });
      if (!appended.ok) throw new Error(appended.reason);
    });
  } catch (error) {
    await callHost<null>("backup.abort", { handle });
    return { ok: false, reason: error instanceof Error ? error.message : String(error) };
  }
  return callHost<Listed>("backup.finish", { handle });
}

/** The text of the listed backup `name`, about a megabyte of whole lines at a time. */
export async function* listedBackupText(name: string): AsyncGenerator<string> {
  const opened = await callHost<{ handle: number }>("backup.open", { name });
  if (!opened.ok) throw new Error(`The backup ${name} cannot be read: ${opened.reason}`);
  const { handle } = opened.value;
  try {
    for (;;) {
      const read = await callHost<{ text: string; done: boolean }>("backup.read", { handle });
      if (!read.ok) throw new Error(`The backup ${name} cannot be read: ${read.reason}`);
      yield read.value.text;
      if (read.value.done) return;
    }
  } finally {
    await callHost<null>("backup.close", { handle });
  }
}

/** Lets the shopkeeper choose the backup folder; null when the chooser was cancelled. */
export const chooseBackupFolder = () => callHost<{ folder: string } | null>("backup.chooseFolder");

export const useDefaultBackupFolder = () => callHost<{ folder: string }>("backup.useDefaultFolder");
