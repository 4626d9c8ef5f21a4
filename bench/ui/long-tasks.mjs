#!/usr/bin/env node
// Whether the window always answers at a busy shop's size: 10,000 customers
// with 100,000 invoices in their records and in the history, 200 stock
// items, in headless Chromium against the built page (build ui/ first). For
// every step it times, the page's own long-task timing (PerformanceObserver
// "longtask") gives the longest task of the page's thread from the step's
// start until its outcome and the work it set off have ended:
//   - the page started on that shop, until the home screen answers, and
//     until the customers' list has been made from the customers' records
//     (seeded behind the page's back, as after an upgrade from a database
//     without that list);
//   - the History opened, until every invoice is listed (floor: a raw
//     getAll of "Invoices"), keys typed into its Day field meanwhile;
//   - the History narrowed to a customer typed into its Customer field, a
//     key at a time, and to a day, until the list is narrowed;
//   - a customer added, the first after a start and another (floor: a raw
//     add of one customer);
//   - the Invoices "Download" clicked as the Backup screen opens, until the
//     download begins (floor: the raw getAll);
//   - a store's restore of 100,000 invoices, UPLOAD until its message
//     (floor: a raw put of as many records);
//   - a restore of 50,000 customers and a whole-shop restore of 100,000
//     invoices, with keystrokes typed into the open invoice meanwhile.
// Beside each step, the longest keystroke typed while it ran, from the key
// to its paint (Event Timing; under 16 ms is not reported, and shows as
// < 16): into the open invoice where the step's work goes on with it shown
// (the start's mend, the restores), else into a field of the step's own
// screen; "-" where that screen has none to type into. Each is read beside
// the same keys typed into that field with nothing running, just before or
// after the step: on a loaded machine even those are slow.
// Goals: no task over 200 ms; a keystroke under 50 ms; the download begun
// within 1 s of the click, or the reason it waits told within 1 s. The
// worst keystroke and the worst task of all steps are printed last.
// Usage: node bench/ui/long-tasks.mjs [customers=10000] [invoices=100000] [--only=exports]
// (--only runs the steps named, after the shop is made: "exports", "restores").
import { mkdtemp, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { addInventoryHelpers, countRecords, putInChunks } from "../../ui/e2e/support/inventory.mjs";
import { seedLedger } from "./support/ledger.mjs";
import { homeAnswers, withBrowser } from "./support/session.mjs";
import { customerRecords, savedEntry } from "./support/shop.mjs";
import { cashReceipts } from "./support/entries.mjs";

const ONLY = process.argv.find((arg) => arg.startsWith("--only="))?.slice("--only=".length);
const [customersArg, invoicesArg] = process.argv.slice(2).filter((arg) => !arg.startsWith("--"));
const CUSTOMERS = Number(customersArg ?? 10_000);
const INVOICES = Number(invoicesArg ?? 100_000);
const ENTRIES = 20_000;
const RESTORED_CUSTOMERS = 50_000;
const TASK_GOAL_MS = 200;
const KEY_GOAL_MS = 50;
const KEYS = "123456789";

/** Runs in every document before its own script: keeps each long task and each slow event. */
function observeInPage() {
  window.benchLongTasks = [];
  window.benchEvents = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries())
      window.benchLongTasks.push({ start: entry.startTime, duration: entry.duration });
  }).observe({ type: "longtask", buffered: true });
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries())
      if (entry.name.startsWith("key") || entry.name === "input")
        window.benchEvents.push({ start: entry.startTime, duration: entry.duration });
  }).observe({ type: "event", durationThreshold: 16, buffered: true });
}

/** The page's clock now. */
const now = (page) => page.evaluate(() => performance.now());

/** Waits until the page's thread has had no long task for `quietMs` (the work a step set off has ended). */
async function settled(page, quietMs = 1_000, mostMs = 120_000) {
  const end = Date.now() + mostMs;
  for (;;) {
    const quiet = await page.evaluate(
      (quietMs) =>
        new Promise((resolve) => {
          const start = performance.now();
          const last = window.benchLongTasks.at(-1);
          const lastEnd = last ? last.start + last.duration : 0;
          setTimeout(
            () => resolve(performance.now() - Math.max(lastEnd, start) >= quietMs),
            quietMs,
          );
        }),
      quietMs,
    );
    if (quiet || Date.now() > end) return;
  }
}

/** The longest task (and the longest keystroke) of the page since `from`, by the page's clock. */
function longestSince(page, from) {
  return page.evaluate((from) => {
    const longest = (entries) =>
      entries
        .filter((e) => e.start + e.duration >= from)
        .reduce((m, e) => Math.max(m, e.duration), 0);
    return { task: longest(window.benchLongTasks), key: longest(window.benchEvents) };
  }, from);
}

const rows = [];
/** `longest.key` undefined: no key was typed during the step. */
function report(step, timeMs, floor, longest, extra = "") {
  rows.push({ step, longest: longest.task, key: longest.key });
  const floorText = floor ? `floor ${floor.ms.toFixed(0).padStart(6)} ms (${floor.what})` : "";
  const verdict = longest.task > TASK_GOAL_MS ? "OVER GOAL" : "ok";
  const keys =
    longest.key === undefined
      ? "-"
      : `${keyText(longest.key)}${longest.key >= KEY_GOAL_MS ? " OVER GOAL" : ""}`;
  console.log(
    `${step.padEnd(48)} ${timeMs.toFixed(0).padStart(7)} ms  longest task ${longest.task
      .toFixed(0)
      .padStart(5)} ms ${verdict.padEnd(9)} keystroke ${keys.padEnd(18)} ${floorText} ${extra}`,
  );
}
/** The worst keystroke and the worst task of all steps. */
function printWorst() {
  const worst = rows.reduce((a, b) => (b.longest > a.longest ? b : a));
  const typed = rows.filter((row) => row.key !== undefined);
  const worstKey = typed.reduce((a, b) => (b.key > a.key ? b : a));
  console.log(
    `worst keystroke of all steps: ${keyText(worstKey.key)}, in "${worstKey.step}" (goal < ${KEY_GOAL_MS} ms) ${worstKey.key >= KEY_GOAL_MS ? "OVER GOAL" : "ok"}`,
  );
  console.log(
    `worst task of all steps: ${worst.longest.toFixed(0)} ms, in "${worst.step}" (goal < ${TASK_GOAL_MS} ms) ${worst.longest > TASK_GOAL_MS ? "OVER GOAL" : "ok"}`,
  );
}
const keyText = (ms) => (ms === 0 ? "< 16 ms" : `${ms.toFixed(0)} ms`);
/** The step's figures without its keystrokes: none was typed. */
const noKeys = (longest) => ({ task: longest.task, key: undefined });

/**
 * Types KEYS into the field again and again until the step ends (the
 * returned function, which waits for the last key); the keys go on while
 * the bench waits for the step's outcome.
 */
function keepTyping(page, field) {
  let going = true;
  const typing = (async () => {
    while (going) {
      await field.click();
      for (const key of KEYS) if (going) await page.keyboard.press(key);
      await field.fill("");
    }
  })();
  return async () => {
    going = false;
    await typing;
  };
}

/**
 * The first message box since `alerts` was emptied, waited for at most
 * `mostMs`; a step that gives none says so in its row, and the bench goes on.
 */
async function firstAlert(page, alerts, mostMs = 300_000) {
  const end = Date.now() + mostMs;
  while (alerts.length === 0) {
    if (Date.now() > end) return `NO MESSAGE in ${mostMs / 1000} s`;
    await page.waitForTimeout(100);
  }
  return alerts[0];
}

/** Raw IndexedDB work in the page, timed there. */
async function raw(page, work, arg) {
  await addInventoryHelpers(page);
  return page.evaluate(
    ({ work, arg }) =>
      globalThis.withInventory(async (db) => {
        const start = performance.now();
        if (work === "getAll") await globalThis.readStore(db, "Invoices");
        if (work === "add")
          await globalThis.putRecords(db, "Stocks", [{ itemName: "raw", itemQty: 1 }]);
        if (work === "put") {
          const template = arg;
          const records = Array.from({ length: template.count }, (_, i) => ({
            Invoice: template.entry,
            id: template.first + i,
          }));
          const made = performance.now();
          await globalThis.putRecords(db, "Invoices", records);
          return performance.now() - made;
        }
        return performance.now() - start;
      }),
    { work, arg },
  );
}

/** Types KEYS into the open invoice's "Bhaw :" field, one by one, and clears it. */
/**
 * The longest of KEYS typed three times into the field with nothing
 * running: the floor a step's keystrokes are read against, since a loaded
 * machine slows them all.
 */
async function idleKeys(page, field) {
  await settled(page);
  const from = await now(page);
  for (let i = 0; i < 3; i++) {
    await field.click();
    for (const key of KEYS) await page.keyboard.press(key);
    await field.fill("");
  }
  return (await longestSince(page, from)).key;
}
const idleText = (ms) => `(keys with nothing running: ${keyText(ms)})`;

const navigate = (page, label) => page.locator("nav a", { hasText: label }).first().click();

async function openInvoice(page) {
  await navigate(page, "Customers");
  await page.getByRole("button", { name: "Make Invoice" }).first().click();
  await page.getByLabel("Bhaw :", { exact: true }).waitFor({ timeout: 60_000 });
}

await withBrowser(
  async (context) => {
    await context.addInitScript(observeInPage);
    const alerts = [];
    let page;
    // the tabs the bench closes itself: any other that closes is reported
    const closedHere = new WeakSet();
    async function freshPage(path = "/") {
      if (page) closedHere.add(page);
      await page?.close();
      const opened = await context.newPage();
      page = opened;
      page.on("crash", () => console.log("the page crashed"));
      page.on("close", () => {
        if (!closedHere.has(opened)) console.log("the page was closed, not by the bench");
      });
      page.on("pageerror", (error) => console.log("page error:", error.message));
      page.on("dialog", (dialog) => {
        alerts.push(dialog.message());
        void dialog.accept();
      });
      await page.goto(path);
      return page;
    }

    await freshPage();
    await homeAnswers(page);
    const entrySize = await seedLedger(page, { customers: CUSTOMERS, invoices: INVOICES });
    await putInChunks(
      page,
      "Stocks",
      Array.from({ length: 200 }, (_, i) => ({
        itemName: `Item ${i + 1}`,
        itemQty: 50,
        id: i + 1,
      })),
    );
    await putInChunks(page, "Entries", cashReceipts(ENTRIES, CUSTOMERS));
    console.log(
      `the window answering: ${CUSTOMERS} customers, ${INVOICES} invoices of about ${entrySize.toFixed(0)} characters in their records and the history, ${ENTRIES} receipts, 200 stock items`,
    );

    /** The History's exports of every invoice, each format, until its download begins. */
    async function historyExports() {
      await freshPage();
      await homeAnswers(page, { timeout: 300_000 });
      // the customers' list made from their records (after the seeding) first;
      // in a whole run, the customers added by an earlier step are in it too
      const listEnd = Date.now() + 600_000;
      while ((await countRecords(page, "Summaries")) < CUSTOMERS) {
        if (Date.now() > listEnd) throw new Error("the customers' list was not made in 600 s");
        await page.waitForTimeout(200);
      }
      await navigate(page, "History");
      await page.waitForFunction(
        `(document.querySelector("table")?.offsetHeight ?? 0) > ${INVOICES * 30}`,
        undefined,
        { timeout: 300_000, polling: 200 },
      );
      const dayField = page.getByLabel("Day", { exact: true });
      const idle = await idleKeys(page, dayField);
      for (const label of ["Day book", "Sales register"])
        for (const [format, item] of [
          ["xlsx", "Excel workbook (.xlsx)"],
          ["csv", "CSV file (.csv)"],
        ]) {
          await settled(page);
          await page.getByRole("button", { name: label, exact: true }).click();
          const from = await now(page);
          const start = Date.now();
          const downloading = page.waitForEvent("download", { timeout: 300_000 });
          await page.getByRole("button", { name: item }).click();
          const stopTyping = keepTyping(page, dayField);
          const download = await downloading;
          const begun = Date.now() - start;
          await stopTyping();
          await download.path();
          await settled(page);
          report(
            `History ${label} .${format}, until it begins`,
            begun,
            undefined,
            await longestSince(page, from),
            idleText(idle),
          );
        }
    }

    /**
     * A store's restore of the invoices, then the restores of customers and
     * of the whole shop with keys typed into the open invoice meanwhile, from
     * files made in `folder` as the program writes them.
     */
    async function restores(folder) {
      // the files restored, made here as the program writes them
      const invoicesFile = join(folder, "Invoices-WedDec162026.json");
      const invoices = Array.from({ length: INVOICES }, (_, i) => ({
        Invoice: savedEntry(i % CUSTOMERS),
        id: i + 1,
      }));
      await writeFile(invoicesFile, JSON.stringify(invoices));
      const customersFile = join(folder, "Customers-WedDec162026.json");
      await writeFile(customersFile, JSON.stringify(customerRecords(RESTORED_CUSTOMERS)));
      const shopFile = join(folder, "varnello-2026-12-16-120000.json.gz");
      const shop = {
        Stocks: Array.from({ length: 200 }, (_, i) => ({
          itemName: `Item ${i + 1}`,
          itemQty: 5,
          id: i + 1,
        })),
        Customers: customerRecords(CUSTOMERS),
        Invoices: invoices,
      };
      const header = {
        format: "varnello-shop",
        version: 1,
        program: "1.0.2",
        made: new Date().toISOString(),
        counts: { Stocks: 200, Customers: CUSTOMERS, Invoices: INVOICES },
        settings: {},
      };
      const lists = Object.entries(shop).map(
        ([store, records]) =>
          `"${store}":[\n${records.map((r) => JSON.stringify(r)).join(",\n")}\n]`,
      );
      await writeFile(
        shopFile,
        gzipSync(`${JSON.stringify(header).slice(0, -1)},\n${lists.join(",\n")}}\n`),
      );
      invoices.length = 0;

      const putFloor = await raw(page, "put", { count: INVOICES, first: 1, entry: savedEntry(0) });
      await freshPage("/BackUp");
      await page.getByLabel("Backup file").waitFor({ timeout: 300_000 });
      await settled(page);
      alerts.length = 0;
      let from = await now(page);
      let start = Date.now();
      await page.getByLabel("Backup file").setInputFiles(invoicesFile);
      await page.getByRole("button", { name: "UPLOAD" }).click();
      const invoicesMessage = await firstAlert(page, alerts);
      const restoreTime = Date.now() - start;
      await settled(page);
      report(
        `restore of ${INVOICES} invoices, UPLOAD until its message`,
        restoreTime,
        { ms: putFloor, what: "raw put" },
        noKeys(await longestSince(page, from)),
        `(${invoicesMessage.slice(0, 40)})`,
      );

      // keystrokes into the open invoice, with nothing running
      await freshPage();
      await homeAnswers(page, { timeout: 300_000 });
      await openInvoice(page);
      const idle = await idleKeys(page, page.getByLabel("Bhaw :", { exact: true }));

      // ... during a restore of 50,000 customers
      alerts.length = 0;
      await navigate(page, "Backup");
      from = await now(page);
      start = Date.now();
      await page.getByLabel("Backup file").setInputFiles(customersFile);
      await page.getByRole("button", { name: "UPLOAD" }).click();
      await navigate(page, "Invoice");
      await page.getByLabel("Bhaw :", { exact: true }).waitFor();
      let stopTyping = keepTyping(page, page.getByLabel("Bhaw :", { exact: true }));
      const customersMessage = await firstAlert(page, alerts);
      await stopTyping();
      const customersTime = Date.now() - start;
      await settled(page);
      const duringCustomers = await longestSince(page, from);
      report(
        `restore of ${RESTORED_CUSTOMERS} customers, keys typed meanwhile`,
        customersTime,
        undefined,
        duringCustomers,
        `${idleText(idle)} (${customersMessage.slice(0, 40)})`,
      );

      // ... during a whole-shop restore of 100,000 invoices, replacing the shop
      await addInventoryHelpers(page);
      await page.evaluate(() =>
        globalThis.withInventory((db) => globalThis.clearStore(db, "Stocks")),
      );
      const shopIdle = await idleKeys(page, page.getByLabel("Bhaw :", { exact: true }));
      await navigate(page, "Backup");
      from = await now(page);
      start = Date.now();
      const section = page.getByRole("region", { name: "Whole-shop backups" });
      await section.getByLabel("Restore from a file").setInputFiles(shopFile);
      const restoreDialog = page.getByRole("dialog", { name: "Restore the whole shop" });
      await restoreDialog
        .getByRole("button", { name: "Replace the whole shop" })
        .and(page.locator(":enabled"))
        .waitFor({ timeout: 600_000 });
      await restoreDialog.getByRole("button", { name: "Replace the whole shop" }).click();
      await navigate(page, "Invoice");
      await page.getByLabel("Bhaw :", { exact: true }).waitFor();
      // the shop is restored once its stock items are back
      const restored = () =>
        page.evaluate(() =>
          globalThis.withInventory((db) => globalThis.countRecords(db, "Stocks")),
        );
      stopTyping = keepTyping(page, page.getByLabel("Bhaw :", { exact: true }));
      const shopEnd = Date.now() + 600_000;
      let shopNote = "";
      while ((await restored()) !== 200) {
        if (Date.now() > shopEnd) {
          shopNote = "(NOT RESTORED in 600 s)";
          break;
        }
        await page.waitForTimeout(500);
      }
      await stopTyping();
      const shopTime = Date.now() - start;
      await settled(page);
      const duringShop = await longestSince(page, from);
      report(
        `whole-shop restore, ${INVOICES} invoices, keys typed`,
        shopTime,
        undefined,
        duringShop,
        `${idleText(shopIdle)} ${shopNote}`,
      );
    }

    if (ONLY) {
      for (const step of ONLY.split(","))
        if (step === "exports") await historyExports();
        else if (step === "restores") {
          const folder = await mkdtemp(join(tmpdir(), "varnello-bench-"));
          await freshPage();
          await homeAnswers(page, { timeout: 300_000 });
          // the customers' list made from their records (after the seeding) first
          while ((await countRecords(page, "Summaries")) < CUSTOMERS)
            await page.waitForTimeout(200);
          await restores(folder);
          await rm(folder, { recursive: true });
        } else throw new Error(`no step "${step}": the steps are "exports" and "restores"`);
      closedHere.add(page);
      printWorst();
      return;
    }

    // the start, the summaries made from the customers seeded behind the page's back
    closedHere.add(page);
    await page.close();
    page = undefined;
    const started = Date.now();
    await freshPage();
    await homeAnswers(page, { timeout: 300_000 });
    const startTime = Date.now() - started;
    // the customers' list is made from their records, as after an upgrade
    // from a database without it: keys into the open invoice meanwhile
    await navigate(page, "Invoice");
    let stopTyping = keepTyping(page, page.getByLabel("Bhaw :", { exact: true }));
    const mendEnd = Date.now() + 600_000;
    while ((await countRecords(page, "Summaries")) !== CUSTOMERS) {
      if (Date.now() > mendEnd) throw new Error("the customers' list was not made in 600 s");
      await page.waitForTimeout(200);
    }
    const mendTime = Date.now() - started;
    await settled(page);
    await stopTyping();
    const startLongest = await longestSince(page, 0);
    const startIdle = await idleKeys(page, page.getByLabel("Bhaw :", { exact: true }));
    report("start, until the home screen answers", startTime, undefined, noKeys(startLongest));
    report(
      "start, until the customers' list is made (upgrade)",
      mendTime,
      undefined,
      startLongest,
      idleText(startIdle),
    );

    const getAll = await raw(page, "getAll");
    let from = await now(page);
    let start = Date.now();
    await navigate(page, "History");
    const tableHeight = () =>
      page.evaluate(() => document.querySelector("table")?.offsetHeight ?? 0);
    const dayField = page.getByLabel("Day", { exact: true });
    await dayField.waitFor({ timeout: 60_000 });
    stopTyping = keepTyping(page, dayField);
    await page.waitForFunction(
      `(document.querySelector("table")?.offsetHeight ?? 0) > ${INVOICES * 30}`,
      undefined,
      { timeout: 300_000, polling: 200 },
    );
    const historyTime = Date.now() - start;
    await settled(page);
    await stopTyping();
    const historyLongest = await longestSince(page, from);
    const historyIdle = await idleKeys(page, dayField);
    report(
      "History opened, until every invoice is listed",
      historyTime,
      { ms: getAll, what: "getAll" },
      historyLongest,
      idleText(historyIdle),
    );

    // narrowed to a customer typed a key at a time: each key filters the whole history
    const whole = await tableHeight();
    const customerField = page.getByLabel("Customer", { exact: true });
    await customerField.click();
    from = await now(page);
    start = Date.now();
    for (const key of "meena devi 7") await page.keyboard.press(key);
    await page.waitForFunction(
      `(document.querySelector("table")?.offsetHeight ?? 0) < ${whole / 2}`,
      undefined,
      { timeout: 120_000, polling: 100 },
    );
    const customerTime = Date.now() - start;
    await settled(page);
    report(
      "History narrowed to a customer, typed",
      customerTime,
      undefined,
      await longestSince(page, from),
      `${idleText(historyIdle)} ${(await page.locator("table tbody tr[data-index]").count()) > 0 ? "" : "NO ROWS"}`,
    );
    await customerField.fill("");
    await page.waitForFunction(
      `(document.querySelector("table")?.offsetHeight ?? 0) >= ${whole}`,
      undefined,
      { timeout: 120_000, polling: 100 },
    );
    await settled(page);

    // narrowed to one day
    await dayField.fill("15/06/2025");
    from = await now(page);
    start = Date.now();
    await page.getByRole("button", { name: "Show day" }).click();
    await page.waitForFunction(
      `(document.querySelector("table")?.offsetHeight ?? 0) < ${whole / 2}`,
      undefined,
      { timeout: 120_000, polling: 100 },
    );
    const dayTime = Date.now() - start;
    await settled(page);
    report("History narrowed to a day", dayTime, undefined, noKeys(await longestSince(page, from)));

    const rawAdd = await raw(page, "add");
    for (const which of ["first after a start", "again"]) {
      if (which !== "again") {
        await freshPage();
        await homeAnswers(page, { timeout: 300_000 });
        await settled(page);
      }
      await navigate(page, "Customers");
      await page.locator("table tbody tr[data-index]").first().waitFor({ timeout: 60_000 });
      await page.getByRole("button", { name: "Add New Customer" }).click();
      const dialog = page.getByRole("dialog");
      const phone = String(7_000_000_000 + rows.length);
      await dialog.getByLabel("Name", { exact: true }).fill(`Bench ${phone}`);
      await dialog.getByLabel("Phone Number").fill(phone);
      const height = await page.evaluate(() => document.querySelector("table").offsetHeight);
      from = await now(page);
      start = Date.now();
      await dialog.locator("button[type=submit]").click();
      await page.waitForFunction(
        `document.querySelector("table").offsetHeight > ${height}`,
        undefined,
        {
          timeout: 120_000,
        },
      );
      const addTime = Date.now() - start;
      await settled(page);
      report(
        `customer added, ${which}`,
        addTime,
        { ms: rawAdd, what: "raw add" },
        noKeys(await longestSince(page, from)),
      );
    }

    // the Download clicked at once as the Backup screen opens
    const folder = await mkdtemp(join(tmpdir(), "varnello-bench-"));
    await freshPage();
    await homeAnswers(page, { timeout: 300_000 });
    await settled(page);
    from = await now(page);
    await navigate(page, "Backup");
    const link = page
      .locator("table tbody tr")
      .filter({ hasText: "Invoices" })
      .getByRole("button", { name: "Download" });
    await link.waitFor();
    start = Date.now();
    const downloading = page.waitForEvent("download", { timeout: 300_000 });
    // a click before the file is made is told why the download waits
    const why = page
      .getByRole("status")
      .filter({ hasText: "The download begins once the file is made" })
      .waitFor({ timeout: 300_000 })
      .then(
        () => Date.now() - start,
        () => undefined,
      );
    await link.click();
    const download = await downloading;
    const begun = Date.now() - start;
    const toldWhy = await Promise.race([why, Promise.resolve(undefined)]);
    await download.path();
    await settled(page);
    const goal =
      begun <= 1_000
        ? "(begun within 1 s: ok)"
        : toldWhy !== undefined && toldWhy <= 1_000
          ? `(told why it waits after ${toldWhy} ms: ok)`
          : "(neither begun nor told why within 1 s: OVER GOAL)";
    report(
      "Invoices Download, click until it begins",
      begun,
      { ms: getAll, what: "getAll" },
      noKeys(await longestSince(page, from)),
      goal,
    );
    // once the file is made, a click begins at once
    from = await now(page);
    start = Date.now();
    const [again] = await Promise.all([page.waitForEvent("download"), link.click()]);
    report(
      "Invoices Download again, click until it begins",
      Date.now() - start,
      undefined,
      noKeys(await longestSince(page, from)),
    );
    await again.path();

    await restores(folder);

    // the History's exports last, on the shop the whole-shop restore left
    await historyExports();

    // the browser closes the last tab as the bench ends
    closedHere.add(page);
    await rm(folder, { recursive: true });
    printWorst();
  },
  { acceptDownloads: true },
);
