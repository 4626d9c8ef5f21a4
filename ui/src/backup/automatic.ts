// The automatic backups, in the program's window: one soon after the first
// screen is shown, unless a good one is under four hours old; then one
// whenever four hours have passed since the last good one and the shop was
// written since. A failed one is tried again after half an hour, and the
// home screen says it failed. A plain browser has no backup folder and makes
// none.
import { hostAvailable } from "../store/host";
import { refreshBackupState } from "./backupStatus";
import type { BackupState } from "./hostBackups";
import { backUp, watchWrites, writtenSinceBackup } from "./shopBackup";

const HOUR = 3_600_000;
/** How old the last good backup may grow. */
export const BACKUP_EVERY = 4 * HOUR;
/** How long after a failed backup the next is tried. */
export const RETRY_AFTER = HOUR / 2;
/** How often the page looks whether a backup is due. */
export const CHECK_EVERY = 5 * 60_000;
/** How long after the first screen is shown the page first looks: its first reads are done by then. */
export const FIRST_LOOK_AFTER = 2_000;

/** "2026-12-16T14:30:05", the host's local time, as a moment. */
const localTime = (text: string) => new Date(text).getTime();

/** When the newest good backup was made, or undefined when there is none. */
export function lastGoodBackup(state: BackupState): number | undefined {
  const times = state.backups.filter((listed) => listed.good).map((b) => localTime(b.made));
  return times.length ? Math.max(...times) : undefined;
}

/** Whether a backup is due now: at start (`first`), or on a later look, the shop written since. */
export function backupDue(state: BackupState, now: number, first: boolean, written: boolean) {
  const last = lastGoodBackup(state);
  if (last !== undefined && now - last < BACKUP_EVERY) return false;
  const failed = state.last && !state.last.ok ? localTime(state.last.time) : undefined;
  if (failed !== undefined && now - failed < RETRY_AFTER && !first) return false;
  return first || written;
}

let started = false;

/** Starts the automatic backups, once, after the first screen is shown. */
export function startAutomaticBackups(): void {
  if (started || !hostAvailable()) return;
  started = true;
  watchWrites();
  setTimeout(() => void look(true), FIRST_LOOK_AFTER);
  setInterval(() => void look(false), CHECK_EVERY);
}

let looking = false;

async function look(first: boolean): Promise<void> {
  if (looking) return;
  looking = true;
  try {
    const state = await refreshBackupState();
    if (state && backupDue(state, Date.now(), first, writtenSinceBackup()))
      await backUp("automatic");
  } finally {
    looking = false;
  }
}
