import { describe, expect, it } from "vitest";
import { backupDue, lastGoodBackup } from "./automatic";
import type { BackupState, Listed } from "./hostBackups";

const listed = (made: string, good = true): Listed => ({
  name: `varnello-${made}.json.gz`,
  made,
  size: 100,
  counts: { Stocks: 0, Customers: 0, Invoices: 0 },
  good,
  checked: true,
  problem: good ? null : "it is cut short",
});

const state = (backups: Listed[], failedAt?: string): BackupState => ({
  folder: "/home/shop/Documents/varnello backups",
  folderIsDefault: true,
  backups,
  last: failedAt ? { time: failedAt, ok: false, name: null, reason: "the disk is full" } : null,
  warning: null,
});

const at = (text: string) => new Date(text).getTime();

describe("when an automatic backup is due", () => {
  it("takes the newest good backup as the last, in local time", () => {
    const backups = [listed("2026-12-16T11:00:00", false), listed("2026-12-16T09:00:00")];
    expect(lastGoodBackup(state(backups))).toBe(at("2026-12-16T09:00:00"));
    expect(lastGoodBackup(state([listed("2026-12-16T11:00:00", false)]))).toBeUndefined();
  });

  const good = [listed("2026-12-16T09:00:00")];
  it.each<[string, BackupState, string, boolean, boolean, boolean]>([
    ["at start, with no backup at all", state([]), "2026-12-16T09:00:00", true, false, true],
    [
      "at start, the last under four hours old",
      state(good),
      "2026-12-16T12:59:59",
      true,
      true,
      false,
    ],
    ["at start, the last four hours old", state(good), "2026-12-16T13:00:00", true, false, true],
    ["later, four hours on, written since", state(good), "2026-12-16T13:00:00", false, true, true],
    [
      "later, four hours on, nothing written",
      state(good),
      "2026-12-16T15:00:00",
      false,
      false,
      false,
    ],
    ["later, under four hours", state(good), "2026-12-16T12:00:00", false, true, false],
    [
      "later, half an hour after a failure",
      state(good, "2026-12-16T13:10:00"),
      "2026-12-16T13:40:00",
      false,
      true,
      true,
    ],
    [
      "later, soon after a failure",
      state(good, "2026-12-16T13:10:00"),
      "2026-12-16T13:30:00",
      false,
      true,
      false,
    ],
    [
      "at start, soon after a failure",
      state(good, "2026-12-16T13:10:00"),
      "2026-12-16T13:30:00",
      true,
      false,
      true,
    ],
  ])("%s", (_case, backups, now, first, written, due) => {
    expect(backupDue(backups, at(now), first, written)).toBe(due);
  });
});
