// A backup of about 200 MB through the Backup page: years of invoices of six
// lines each, restored into an emptied profile, and the same file cut short,
// which must be refused with a message a shopkeeper can read and leave the
// store as it was.
import { copyFile, mkdir, readFile, truncate } from "node:fs/promises";
import { basename, join } from "node:path";
import dayjs from "dayjs";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { InvoiceRecord } from "../../src/store/records";
import { BackupScreen } from "../screens/BackupScreen";
import { tempFolder, writeBackupFile, type WrittenFile } from "../support/backupFiles";
import { countRecords, putRecords, readRecord, readStore } from "../support/inventory.mjs";
import { firstDifference } from "../support/sameRecords";
import { shopInvoice } from "../support/shop";
import { within } from "../support/waits";
import { STEP_TIMEOUT, Timings, untilSaid, useShopBrowser, type Profile } from "./shopBrowser";

const BYTES = 200_000_000;
/** The i-th invoice of the file. */
const invoiceOf = (i: number) =>
  shopInvoice(i, { count: 120_000, days: 730, customers: 20_000, lines: 6 });

const { newProfile } = useShopBrowser();
const timings = new Timings("200 MB backup");
let folder: Awaited<ReturnType<typeof tempFolder>>;
let file: WrittenFile;
let cut: string;

beforeAll(async () => {
  folder = await tempFolder();
  const name = `Invoices-${dayjs().format("dddMMMDDYYYY")}.json`;
  file = await timings.time("writing the file to disk", () =>
    writeBackupFile(join(folder.path, name), invoiceOf, BYTES),
  );
  // the same file, its last kilobyte lost, under the same name
  await mkdir(join(folder.path, "cut"));
  cut = join(folder.path, "cut", name);
  await copyFile(file.path, cut);
  await truncate(cut, file.bytes - 1_000);
  console.log(`200 MB backup: ${file.records} invoices, ${file.bytes} bytes`);
});
afterAll(async () => {
  timings.print();
  await folder?.remove();
});

/** How much memory the page's script holds, in MB, where Chromium tells. */
async function heapMb(profile: Profile): Promise<string> {
  const used = await profile.page.evaluate(
    () => (performance as { memory?: { usedJSHeapSize: number } }).memory?.usedJSHeapSize,
  );
  return used === undefined ? "unknown" : (used / 1e6).toFixed(0);
}

describe("a backup file of about 200 MB", () => {
  it("refuses the file cut short, saying it is not valid JSON, and writes nothing", async () => {
    const profile = await newProfile();
    const screen = new BackupScreen(profile.page);
    await screen.open();
    const before = [invoiceOf(0), invoiceOf(1)];
    await putRecords(profile.page, "Invoices", before);
    await screen.open();

    await timings.time("cut file: chosen, until its message", async () => {
      await screen.chooseFile(cut);
      await untilSaid(profile);
    });
    await timings.time("cut file: UPLOAD, until its message", async () => {
      await screen.upload();
      await expect
        .poll(
          () => profile.alerts.length + profile.errors.length,
          within(STEP_TIMEOUT, "a second message, on UPLOAD"),
        )
        .toBeGreaterThan(1);
    });
    console.log(`200 MB backup: the cut file's message: ${profile.alerts[0]}`);
    expect(profile.errors).toEqual([]);
    expect(profile.alerts).toHaveLength(2);
    for (const alert of profile.alerts) {
      expect(alert).toMatch(
        new RegExp(
          "^This file is not a complete backup file\\. Nothing was written\\.\\n" +
            `The file ${basename(cut)} is not valid JSON \\(SyntaxError: .*\\)\\.$`,
        ),
      );
      // a message to read, not a piece of the file
      expect(alert.length).toBeLessThan(400);
    }
    expect(await screen.fileField.inputValue()).toBe("");
    expect(await readStore(profile.page, "Invoices")).toStrictEqual(before);
    await profile.close();
  });

  it("restores the whole file into an emptied profile, every record as written", async () => {
    const profile = await newProfile();
    const screen = new BackupScreen(profile.page);
    await screen.open();
    await timings.time("whole file: chosen and UPLOAD, until its message", async () => {
      await screen.chooseFile(file.path);
      await screen.upload();
      await untilSaid(profile);
    });
    expect(profile.errors).toEqual([]);
    expect(profile.alerts).toEqual([
      `Invoices data is added (${file.records.toLocaleString("en-IN")} records stored)`,
    ]);
    expect(await screen.fileField.inputValue()).toBe("");
    // Download, straight after the message, must give the store as restored
    const into = join(folder.path, "downloaded");
    await mkdir(into);
    const offered = await screen.offeredFile("Invoices");
    const downloaded = await timings.time("whole file: after its message, Download saved", () =>
      screen.saveDownload("Invoices", into),
    );
    await timings.time("whole file: after its message, until Download offers a new file", () =>
      screen.newFileOffered("Invoices", offered),
    );
    console.log(`200 MB backup: the page's script holds ${await heapMb(profile)} MB then`);
    expect(profile.errors).toEqual([]);

    expect(await countRecords(profile.page, "Invoices")).toBe(file.records);
    const last = file.records - 1;
    const sample = [0, 1, ...Array.from({ length: 40 }, (_, n) => 2_003 + n * 2_917), last];
    const differences: string[] = [];
    for (const i of sample.filter((i) => i <= last)) {
      const stored = await readRecord<InvoiceRecord>(profile.page, "Invoices", i + 1);
      const difference = firstDifference(stored, invoiceOf(i));
      if (difference) differences.push(`invoice ${i + 1}: ${difference}`);
    }
    expect(differences).toEqual([]);
    // nothing beyond the last
    expect(await readRecord(profile.page, "Invoices", file.records + 1)).toBeUndefined();

    const again = JSON.parse(await readFile(downloaded, "utf8")) as InvoiceRecord[];
    expect(again.length, "records in the file downloaded after the message").toBe(file.records);
    expect(firstDifference(again.at(-1), invoiceOf(last))).toBeUndefined();
    await profile.close();
  });
});
