// The types of fakeHost.mjs: the program's host for the page's backups and settings.
import type { BrowserContext } from "playwright-core";

export interface Listed {
  name: string;
  made: string;
  size: number;
  counts: { Stocks: number; Customers: number; Invoices: number };
  good: boolean;
  checked: boolean;
  problem: string | null;
}

export declare class FakeHost {
  /** The backup folder, and the folder the page starts with. */
  folder: string;
  defaultFolder: string;
  /** What the folder chooser gives next; null as when it is cancelled. */
  chosenFolder: string | null;
  /** When set, backup.begin (or backup.finish) refuses with this text, as the host does for a full disk. */
  refuseBegin: string | null;
  refuseFinish: string | null;
  /** Every command called, in order. */
  calls: string[];
  /** The reason of every backup begun, in order. */
  reasons: string[];
  /** The length of every piece the page appended, in characters. */
  pieces: number[];
  /** The bytes of text appended, as UTF-8. */
  appendedBytes: number;
  /** Whether the pages drop a backup's pieces (window.__fakeHostDropPieces): it is taken as made, with no file. */
  dropPieces: boolean;
  /** Whether a backup is compressed only once whole, so that a benchmark times the page's part alone. */
  compressLater: boolean;
  /** How many backups not read through yet one listing reads; the others are listed not checked. */
  checksPerListing: number;
  /** The shop's settings, as settings.read gives them. */
  shop: object | null;
  last: { time: string; ok: boolean; name: string | null; reason: string | null } | null;
  /** The host's clock. */
  now: () => Date;
  static create(): Promise<FakeHost>;
  /**
   * Gives every page of the context window.__varnello, before the page's own
   * script runs, and window.__fakeHostCalls: each call's command and when it
   * was made and answered (performance.now()).
   */
  install(context: BrowserContext): Promise<void>;
  /** Removes its folder. */
  remove(): Promise<void>;
  /** The backups in the folder, newest first. */
  listed(): Promise<Listed[]>;
  call(command: string, args: object): Promise<{ ok: boolean; value: unknown }>;
}

/** "varnello-2026-12-16-143005.json.gz" */
export declare function backupName(at: Date, copy?: number): string;
/** When the backup `name` was made ("2026-12-16T14:30:05") and its copy; undefined for any other name. */
export declare function readBackupName(name: string): { made: string; copy: number } | undefined;
/** The backups' names among `names`, newest first: by the second each was made in, then by copy. */
export declare function newestFirst(names: readonly string[]): string[];

/** Writes a backup file straight into the host's folder, as made at `made`; gives its name. */
export declare function writeListedBackup(
  host: FakeHost,
  made: Date,
  text: string,
): Promise<string>;
