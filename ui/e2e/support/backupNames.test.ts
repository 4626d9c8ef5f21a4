// The names of whole-shop backups, as the page and the stand-in host make
// and read them, against the host's own (the host's unit tests check its
// names against the same list).
import { readFileSync } from "node:fs";
import { describe, expect, it } from "vitest";
import { shopBackupName } from "../../src/backup/shopBackup";
import { backupName, newestFirst, readBackupName } from "./fakeHost.mjs";

interface BackupNames {
  named: { made: string; copy: number; name: string }[];
  newestFirst: string[];
  others: string[];
}

const names = JSON.parse(
  readFileSync(new URL("../../../host/tests/fixtures/backup_names.json", import.meta.url), "utf8"),
) as BackupNames;

/** "2026-12-16T14:30:05" as a moment of the local clock. */
function localTime(made: string): Date {
  const [y, mo, d, h, mi, s] = made.split(/[-T:]/).map(Number);
  return new Date(y, mo - 1, d, h, mi, s);
}

describe("whole-shop backup names", () => {
  it.each(names.named)("$name is made and read back alike", ({ made, copy, name }) => {
    expect(backupName(localTime(made), copy)).toBe(name);
    expect(readBackupName(name)).toEqual({ made, copy });
    if (copy === 1) expect(shopBackupName(localTime(made))).toBe(name);
  });

  it.each(names.others)("%s is no backup's name", (name) => {
    expect(readBackupName(name)).toBeUndefined();
  });

  it("are listed newest first as the host lists them, a later copy of a second before an earlier", () => {
    const text = [...names.newestFirst].sort();
    expect(newestFirst([...text, ...names.others])).toEqual(names.newestFirst);
    expect(newestFirst(text.reverse())).toEqual(names.newestFirst);
  });
});
