// What the screens show of the backups: the host's backup state (folder,
// list, last attempt, warning), read when a screen first needs it, again
// after every backup the page makes, and again each second while a screen
// shows it and the host has backups it has not read through yet (it reads
// some at each listing), and what the page itself has to say
// (a backup under way, one that failed before the host could record it,
// the backup made before the last restore).
import { useSyncExternalStore } from "react";
import { hostAvailable } from "../store/host";
import { readBackupState, type BackupReason, type BackupState, type Listed } from "./hostBackups";

export interface BackupStatus {
  /** The host's state; undefined until read, or in a plain browser. */
  state?: BackupState;
  /** Why the host's state could not be read. */
  unread?: string;
  /** A backup being made now. */
  making?: BackupReason;
  /** The backup made before the last restore. */
  beforeRestore?: Listed;
}

/** How soon the state is read again while the host is still checking backups. */
const CHECK_AGAIN_MS = 1000;

/** Nothing read yet: what the home screen written at build shows too. */
const UNREAD: BackupStatus = {};
let status = UNREAD;
let reading: Promise<void> | undefined;
let readAgain: ReturnType<typeof setTimeout> | undefined;
const listeners = new Set<() => void>();

function publish(change: Partial<BackupStatus>) {
  status = { ...status, ...change };
  listeners.forEach((listener) => listener());
}

/** Reads the host's state again; gives it, or undefined when it could not be read. */
export async function refreshBackupState(): Promise<BackupState | undefined> {
  if (!hostAvailable()) return undefined;
  const read = await readBackupState();
  publish(read.ok ? { state: read.value, unread: undefined } : { unread: read.reason });
  if (read.ok && read.value.backups.some((backup) => !backup.checked)) readAgainSoon();
  return read.ok ? read.value : undefined;
}

function readAgainSoon() {
  if (readAgain !== undefined) return;
  readAgain = setTimeout(() => {
    readAgain = undefined;
    if (listeners.size > 0) void refreshBackupState();
  }, CHECK_AGAIN_MS);
}

/** Tells the screens what the page is doing or did. */
export function noteBackup(change: Pick<BackupStatus, "making" | "beforeRestore">): void {
  publish(change);
}

function subscribe(listener: () => void) {
  listeners.add(listener);
  reading ??= refreshBackupState().then(() => {});
  if (status.state?.backups.some((backup) => !backup.checked)) readAgainSoon();
  return () => {
    listeners.delete(listener);
  };
}

/** The backups' status, for a screen that shows it. */
export function useBackupStatus(): BackupStatus {
  return useSyncExternalStore(
    subscribe,
    () => status,
    () => UNREAD,
  );
}
