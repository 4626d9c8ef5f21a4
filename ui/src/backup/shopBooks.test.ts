import "fake-indexeddb/auto";
import { beforeEach, describe, expect, it } from "vitest";
import { SAMPLE_CUSTOMER, sampleSnapshot } from "../../fixtures/sampleInvoice";
import { addCustomer, updateCustomer } from "../store/customers";
import { db } from "../store/db";
import { saveEntry } from "../store/entries";
import { saveInvoice } from "../store/invoices";
import { CHAIN_START, checkEntries } from "../store/logChain";
import type { CustomerRecord, EntryFigures, LogEntry } from "../store/records";
import { shopSnapshot, type ShopRestoreMode } from "../store/shop";
import { BackupJobs, type JobContext } from "./backupJobs";
import { SHOP_FORMAT, SHOP_VERSION, writeShopFile } from "./shopFile";

beforeEach(() => db.delete({ disableAutoOpen: false }));

const JUNE = new Date(2026, 5, 1, 10);
const NONE: EntryFigures = { cash: 0, weight: 0, tunch: 0, fine: 0, bhaw: 0 };

/** A customer, an invoice and a receipt saved, and the customer's balance edited. */
async function dayOfWork(phone = SAMPLE_CUSTOMER.customerDetails.p_no): Promise<CustomerRecord> {
  const { customerDetails, cash, fine, date } = SAMPLE_CUSTOMER;
  const added = await addCustomer({
    customerDetails: { ...customerDetails, p_no: phone },
    cash,
    fine,
    date,
  });
  if (!added.ok) throw new Error(added.reason);
  const customer = (await db.Customers.get(added.value))!;
  await saveInvoice(customer, sampleSnapshot(), "VA", JUNE);
  await saveEntry(
    { customer: customer.id, kind: "cashIn", figures: { ...NONE, cash: 200 }, note: "" },
    "RC",
    JUNE,
  );
  return customer;
}

/** The whole shop as its backup file's text. */
async function backupText(): Promise<string> {
  const snapshot = await shopSnapshot();
  let text = "";
  try {
    const header = {
      format: SHOP_FORMAT,
      version: SHOP_VERSION,
      program: "1.0.2",
      made: JUNE.toISOString(),
      counts: snapshot.counts,
      settings: {},
    } as const;
    await writeShopFile(header, snapshot.records, async (piece) => void (text += piece));
  } finally {
    snapshot.close();
  }
  return text;
}

/** Restores the text as a backup the host listed, on the worker's jobs. */
async function restore(
  text: string,
  mode: ShopRestoreMode,
  name = "varnello-2026-06-01-100000.json.gz",
) {
  const given: JobContext = {
    progress: () => {},
    signal: new AbortController().signal,
    async *listedText() {
      yield text;
    },
  };
  const restored = await new BackupJobs().run(
    { kind: "restoreShop", source: { listed: name }, mode },
    given,
  );
  if (!restored.ok) throw new Error(restored.reason);
  return restored.value.counts;
}

const log = () => db.Log.toArray();
const sound = (entries: LogEntry[]) => "point" in checkEntries(CHAIN_START, entries);

describe("the whole-shop backup's books", () => {
  it("carries the entries, the number series and the log; a Replace keeps the log and numbers the shop has", async () => {
    const asha = await dayOfWork();
    const text = await backupText();
    expect(text).toMatch(/\n"Entries":\[\n.*\n\],\n"Counters":\[\n/);
    const logAtBackup = await log();

    // the shop goes on after the backup: a second invoice, a balance edited
    await saveInvoice((await db.Customers.get(asha.id))!, sampleSnapshot(), "VA", JUNE);
    await updateCustomer(asha.id, { ...asha, cash: { jama: 0, baki: 10 } }, "counted again");
    const logBefore = await log();

    const counts = await restore(text, "replace");
    expect(counts).toMatchObject({ Invoices: 1, Entries: 1, Log: logAtBackup.length, logAdded: 0 });
    expect((await db.Invoices.toArray()).map((r) => r.Invoice.invoice.number)).toEqual([
      "VA/26-27/0001",
    ]);
    expect((await db.Entries.toArray()).map((e) => e.number)).toEqual(["RC/26-27/0001"]);

    // the log is never shortened: the shop's own, then the restore naming the file
    const after = await log();
    expect(after.slice(0, -1)).toEqual(logBefore);
    expect(after.at(-1)).toMatchObject({
      kind: "restore",
      store: "shop",
      after: { file: "varnello-2026-06-01-100000.json.gz", mode: "replace" },
    });
    expect(sound(after)).toBe(true);

    // numbers given stay given: the next bill is the third, not the second again
    const saved = await saveInvoice(
      (await db.Customers.get(asha.id))!,
      sampleSnapshot(),
      "VA",
      JUNE,
    );
    expect(saved.ok && saved.value.number).toBe("VA/26-27/0003");
  });

  it("brings the log back whole, chain and all, into a shop that has lost it", async () => {
    await dayOfWork();
    const text = await backupText();
    const logAtBackup = await log();
    await db.delete({ disableAutoOpen: false });

    await restore(text, "replace");
    const after = await log();
    expect(after.slice(0, -1)).toEqual(logAtBackup);
    expect(after.at(-1)).toMatchObject({ kind: "restore", id: logAtBackup.length + 1 });
    expect(sound(after)).toBe(true);
    expect(await db.Counters.get("entry")).toMatchObject({ last: 1 });
  });

  it("merges another shop's log after its own once, each entry naming where it was written", async () => {
    await dayOfWork("9001");
    const other = await backupText();
    const theirs = await log();
    await db.delete({ disableAutoOpen: false });
    await dayOfWork("9002");
    const ours = await log();

    await restore(other, "merge", "other.json.gz");
    const once = await log();
    expect(once.slice(0, ours.length)).toEqual(ours);
    const brought = once.slice(ours.length, -1);
    expect(brought.map((e) => [e.action, e.origin])).toEqual(
      theirs.map((e) => [e.action, { id: e.id, hash: e.hash, file: "other.json.gz" }]),
    );
    expect(sound(once)).toBe(true);

    // a second restore of the same file adds only its own entry
    await restore(other, "merge", "other.json.gz");
    const twice = await log();
    expect(twice.length).toBe(once.length + 1);
    expect(sound(twice)).toBe(true);
  });

  it("reads a backup from before the books, leaving the shop's books as they are", async () => {
    await dayOfWork();
    const text = await backupText();
    const old = text
      .replace(/,"Entries":\d+,"Counters":\d+,"Log":\d+/, "")
      .replace(/\],\n"Entries":\[[\s\S]*$/, "]}\n");
    const logBefore = await log();
    const counts = await restore(old, "merge");
    expect(counts).toMatchObject({ Entries: 0, Log: 0 });
    expect(await db.Entries.count()).toBe(1);
    expect((await log()).slice(0, -1)).toEqual(logBefore);
  });
});
