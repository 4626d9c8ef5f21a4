#!/usr/bin/env node
// How the invoice history and the backup page keep up with years of
// invoices: with 100,000 invoices stored (about 1.2 KB each), in headless
// Chromium against the built page (build ui/ first):
//   - navigation to the history until its first rows are shown, and until
//     the whole list has been read, against a raw IndexedDB getAll;
//   - a day filter once the list has been read;
//   - the Invoices download, from navigation to the backup page until the
//     file is complete, against the raw getAll;
//   - a restore of that file into an emptied store, from "UPLOAD" of a file
//     already read until its message, against a raw bulk put of the same
//     records (and, for information, with the file chosen and uploaded at
//     once, its reading included).
// Goals: first rows < 500 ms, whole list <= 1.2 x getAll, day filter
// < 300 ms, download <= 1.5 x getAll, restore <= 1.2 x raw bulk put.
// Usage: node bench/ui/history-backup.mjs [invoices=100000] [runs=3]
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { addInventoryHelpers, countRecords } from "../../ui/e2e/support/inventory.mjs";
import { homeAnswers, withBrowser } from "./support/session.mjs";

const COUNT = Number(process.argv[2] ?? 100_000);
const RUNS = Number(process.argv[3] ?? 3);
const DAYS = 100;

/**
 * Makes the invoices in the page, as Save writes them: four lines each,
 * saved over DAYS days, so each day has COUNT / DAYS invoices. Kept on
 * window.benchInvoices for the raw writes.
 */
function makeInvoices({ count, days }) {
  const line = (n) => ({
    id: n,
    name: `Ring 22K hallmarked, design ${n}`,
    addedQty: 2,
    wt: 10.25,
    panni: 0.5,
    net_wt: "9.250",
    tunch: 91.6,
    fine: "8.473",
    laborRate: 300,
    laborCharge: "3.075",
  });
  const records = [];
  for (let i = 0; i < count; i++) {
    const day = String(1 + ((i % days) % 28)).padStart(2, "0");
    const month = String(1 + Math.floor((i % days) / 28)).padStart(2, "0");
    const date = `${day}/${month}/2026, ${1 + (i % 12)}:${String(i % 60).padStart(2, "0")}:05 pm`;
    const customerDetails = {
      name: `Customer ${i % 5000} Jewellers`,
      p_no: String(9_000_000_000 + (i % 5000)),
    };
    const invoice = {
      customerDetails,
      onDate: date,
      pFine: { jama: 0, baki: "12.345" },
      pCash: { jama: "1500.000", baki: 0 },
      purchaces: [line(1), line(2), line(3), line(4)],
      total: { fine: "25.419", amount: "9.225", labor: "9.225" },
      payFine: 1,
      bhaw: 6000,
      payCash: 500,
      remainFine: "36.764",
      remainCash: "-1490.775",
      newDate: date,
      nFine: { jama: 0, baki: 36.764 },
      nCash: { jama: "1490.775", baki: 0 },
    };
    records.push({ Invoice: { invoice, date }, id: i + 1 });
  }
  window.benchInvoices = records;
  return JSON.stringify(records.slice(0, 100)).length / 100;
}

/** Raw IndexedDB work in the page, timed there: "getAll", "put" (of the made invoices) or "clear". */
async function rawInvoices(page, operation) {
  await addInventoryHelpers(page);
  return page.evaluate(
    (operation) =>
      globalThis.withInventory(async (db) => {
        const { readStore, putRecords, clearStore } = globalThis;
        const start = performance.now();
        // getAll's records are made as its result is taken, which readStore does
        if (operation === "getAll") await readStore(db, "Invoices");
        else if (operation === "clear") await clearStore(db, "Invoices");
        else await putRecords(db, "Invoices", window.benchInvoices);
        return performance.now() - start;
      }),
    operation,
  );
}

/** Runs `act` in the page and times it until each of `marks` holds at an animation frame. */
function timeInPage(page, act, marks) {
  return page.evaluate(
    ({ act, marks }) =>
      new Promise((resolve, reject) => {
        const checks = marks.map((mark) => new Function(`return (${mark});`));
        const times = [];
        const start = performance.now();
        new Function(act)();
        const check = () => {
          const now = performance.now();
          if (now - start > 120_000) return reject(new Error(`never true: ${marks[times.length]}`));
          while (times.length < checks.length && checks[times.length]()) times.push(now - start);
          if (times.length === checks.length) resolve(times);
          else requestAnimationFrame(check);
        };
        requestAnimationFrame(check);
      }),
    { act, marks },
  );
}

const median = (times) => [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)];
const ms = (time) => `${time.toFixed(0).padStart(6)} ms`;
function line(label, time, verdict = "") {
  console.log(`${label.padEnd(52)} ${ms(time)}   ${verdict}`);
}
const within = (time, limit) => (time <= limit ? "ok" : "OVER GOAL");

const FIRST_ROW = `document.querySelector("table tbody tr[data-index]") !== null`;
// the table is as tall as every row once the whole list has been read
const WHOLE_LIST = `(document.querySelector("table")?.offsetHeight ?? 0) > ${COUNT * 30}`;
const clickLink = (label) =>
  `[...document.querySelectorAll("nav a")].find((a) => a.textContent === "${label}").click()`;

await withBrowser(
  async (context) => {
    const alerts = [];
    let page;
    /**
     * A new tab at the home page, the last one closed: each run starts with
     * nothing read, as after the program starts, and no garbage left behind.
     */
    async function freshPage() {
      await page?.close();
      page = await context.newPage();
      page.on("crash", () => console.log("the page crashed"));
      page.on("pageerror", (error) => console.log("page error:", error.message));
      page.on("dialog", (dialog) => {
        alerts.push(dialog.message());
        void dialog.accept();
      });
      await page.goto("/");
      await homeAnswers(page);
      return page;
    }

    await freshPage();
    const size = await page.evaluate(makeInvoices, { count: COUNT, days: DAYS });
    const bulkPut = [await rawInvoices(page, "put")];
    console.log(
      `invoice history and backup, ${COUNT} invoices of about ${size.toFixed(0)} bytes stored, ${RUNS} runs`,
    );

    const getAll = [];
    const first = [];
    const whole = [];
    for (let run = 0; run < RUNS; run++) {
      getAll.push(await rawInvoices(await freshPage(), "getAll"));
      const [shown, all] = await timeInPage(await freshPage(), clickLink("History"), [
        FIRST_ROW,
        WHOLE_LIST,
      ]);
      first.push(shown);
      whole.push(all);
    }
    const read = median(getAll);
    line("raw getAll of the store", read);
    line("history: navigation to first rows shown", median(first), within(median(first), 500));
    line(
      "history: navigation to the whole list read",
      median(whole),
      `${(median(whole) / read).toFixed(2)} x getAll (goal <= 1.2) ${within(median(whole), 1.2 * read)}`,
    );

    const filter = [];
    for (let run = 0; run < Math.max(RUNS, 5); run++) {
      const day = `${String(1 + (run % 28)).padStart(2, "0")}/01/2026`;
      await page.getByRole("button", { name: "Clear day" }).click();
      await page.waitForFunction(WHOLE_LIST);
      await page.getByLabel("Day", { exact: true }).fill(`2026-01-${day.slice(0, 2)}`);
      const [time] = await timeInPage(
        page,
        `document.querySelector("button[aria-label='Show day']").click()`,
        [
          `document.querySelector("table").offsetHeight < ${COUNT * 30} && ` +
            `document.querySelector("table tbody tr[data-index] td:nth-child(4)")?.textContent.startsWith("${day}")`,
        ],
      );
      filter.push(time);
    }
    line(
      `day filter (${COUNT / DAYS} of ${COUNT} invoices), rows shown`,
      median(filter),
      within(median(filter), 300),
    );

    const folder = await mkdtemp(join(tmpdir(), "varnello-bench-"));
    const invoicesLink = () =>
      page
        .locator("table tbody tr")
        .filter({ hasText: "Invoices" })
        .locator("a[href]", { hasText: "Download" });
    const ready = [];
    const complete = [];
    let file;
    for (let run = 0; run < RUNS; run++) {
      await freshPage();
      const start = Date.now();
      await page.locator("nav a", { hasText: "Backup" }).click();
      await invoicesLink().waitFor({ timeout: 120_000 });
      ready.push(Date.now() - start);
      const [download] = await Promise.all([page.waitForEvent("download"), invoicesLink().click()]);
      // saved under its own name, as the shopkeeper's copy is
      file = join(folder, download.suggestedFilename());
      await download.saveAs(file);
      complete.push(Date.now() - start);
    }
    line("download: navigation to the link ready", median(ready));
    line(
      "download: navigation to the file complete",
      median(complete),
      `${(median(complete) / read).toFixed(2)} x getAll (goal <= 1.5) ${within(median(complete), 1.5 * read)}`,
    );

    /**
     * Empties the store behind the page's back, chooses the file and presses
     * "UPLOAD", after `pause` ms or at once; times until the message.
     */
    async function restore(pause) {
      await freshPage();
      await page.locator("nav a", { hasText: "Backup" }).click();
      // the page has read the store and built its file: it is at rest
      await invoicesLink().waitFor({ timeout: 120_000 });
      await rawInvoices(page, "clear");
      alerts.length = 0;
      const message = page.waitForEvent("dialog", { timeout: 300_000 });
      const chosen = Date.now();
      await page.getByLabel("Backup file").setInputFiles(file);
      if (pause) await page.waitForTimeout(pause);
      const pressed = Date.now();
      await page.getByRole("button", { name: "UPLOAD" }).click();
      await message;
      const end = Date.now();
      const count = await countRecords(page, "Invoices");
      if (alerts[0] !== "Invoices data is added" || count !== COUNT)
        throw new Error(`restore said ${JSON.stringify(alerts)} and left ${count} invoices`);
      return { fromChoice: end - chosen, fromUpload: end - pressed };
    }
    const atOnce = await restore(0);
    // long enough for the file to have been read and parsed
    const afterRead = await restore(15_000);
    await rm(folder, { recursive: true });

    await freshPage();
    await rawInvoices(page, "clear");
    await page.evaluate(makeInvoices, { count: COUNT, days: DAYS });
    bulkPut.push(await rawInvoices(page, "put"));
    const put = (bulkPut[0] + bulkPut[1]) / 2;
    line("raw bulk put into the emptied store", put);
    line("restore: file chosen and UPLOAD at once, to its message", atOnce.fromChoice);
    line(
      "restore: UPLOAD of a file already read, to its message",
      afterRead.fromUpload,
      `${(afterRead.fromUpload / put).toFixed(2)} x bulk put (goal <= 1.2) ${within(afterRead.fromUpload, 1.2 * put)}`,
    );
  },
  { acceptDownloads: true },
);
