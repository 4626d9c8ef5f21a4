// What the screens show of the backups: the host's backup state (folder,
// list, last attempt, warning), read when a screen first needs it and again
// after every backup the page makes, and what the page itself has to say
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

/** Nothing read yet: what the home screen written at build shows too. */
const UNREAD: BackupStatus = {};
let status = UNREAD;
let reading: Promise<void> | undefined;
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
  return read.ok ? read.value : undefined;
}

/** Tells the screens what the page is doing or did. */
export function noteBackup(change: Pick<BackupStatus, "making" | "beforeRestore">): void {
  publish(change);
}

function subscribe(listener: () => void) {
  listeners.add(listener);
  reading ??= refreshBackupState().then(() => {});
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
