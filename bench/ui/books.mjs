#!/usr/bin/env node
// The books at a busy shop's size, in headless Chromium against the built
// page (build ui/ first): 10,000 customers, 100,000 invoices, 20,000
// receipts and payments without a sale and 500,000 entries in the edit log,
// chained as the page chains them. Each figure is set against a floor
// measured in the same run, on the same shop:
//   - Save with its bill number and log entry, against the same Save
//     without them (the page's own store code, bundled beside the page):
//     at most 1.1 times;
//   - the Log screen's first rows (goal < 300 ms), against the customer
//     register's first rows;
//   - the statement of the customer with 2,000 invoices and 1,000 entries
//     (goal < 200 ms), against that of a customer with a few;
//   - a keystroke on the open invoice while the whole chain is checked on a
//     worker (goal < 50 ms), against a keystroke once the check is done.
// Usage: node bench/ui/books.mjs [log=500000] [runs=15]
import { createHash } from "node:crypto";
import { fileURLToPath } from "node:url";
import { rolldown } from "../../ui/node_modules/rolldown/dist/index.mjs";
import { putInChunks } from "../../ui/e2e/support/inventory.mjs";
import { seedLedger } from "./support/ledger.mjs";
import { homeAnswers, newPage, withBrowser } from "./support/session.mjs";
import { savedEntry } from "./support/shop.mjs";
import { cashReceipts } from "./support/entries.mjs";
import { summary, timeInPage } from "./support/timing.mjs";

const LOG = Number(process.argv[2] ?? 500_000);
const RUNS = Number(process.argv[3] ?? 15);
const CUSTOMERS = 10_000;
const INVOICES = 100_000;
const ENTRIES = 20_000;
/** The first customer's entries; seedLedger gives it one invoice in 50, 2,000 of 100,000. */
const FIRST_ENTRIES = 1_000;

/** The Save timer, bundled from bench/ui/support/saveWithoutBooks.ts. */
async function saveBenchCode() {
  const input = fileURLToPath(new URL("./support/saveWithoutBooks.ts", import.meta.url));
  const bundle = await rolldown({ input, platform: "browser", logLevel: "silent" });
  const { output } = await bundle.generate({ format: "iife" });
  await bundle.close();
  return output[0].code;
}

/** The log's entries first to last, each chained to the one before as the page's logChain.ts does. */
function* logEntries(count) {
  let prev = "";
  const at = Date.UTC(2024, 0, 1);
  for (let id = 1; id <= count; id++) {
    const entry = {
      id,
      at: new Date(at + id * 60_000).toISOString(),
      kind: "invoice",
      action: "save",
      store: "Invoices",
      key: id,
      customer: 1 + (id % CUSTOMERS),
      after: { number: `VA/26-27/${id}` },
    };
    const { kind, action, store, key, customer, after } = entry;
    const fields = [id, entry.at, kind, action, store, key, customer, undefined, after, undefined];
    const hash = createHash("sha256")
      .update(`${prev}\n${JSON.stringify(fields)}`)
      .digest("hex");
    yield { ...entry, prev, hash };
    prev = hash;
  }
}

async function seed(page) {
  await seedLedger(page, { customers: CUSTOMERS, invoices: INVOICES, bigEvery: 50 });
  await putInChunks(page, "Entries", cashReceipts(ENTRIES, CUSTOMERS, FIRST_ENTRIES));
  let part = [];
  for (const entry of logEntries(LOG)) {
    part.push(entry);
    if (part.length === 20_000) {
      await putInChunks(page, "Log", part, 20_000);
      part = [];
    }
  }
  if (part.length > 0) await putInChunks(page, "Log", part, 20_000);
}

/** Median of the times. */
const median = (times) => [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)];

/** Prints a figure's median against its floor's, and their ratio. */
function against(label, times, floor, goalMs) {
  summary(label, times, goalMs);
  summary(`  floor: ${floor.label}`, floor.times, goalMs);
  console.log(`  ${label}: ${(median(times) / median(floor.times)).toFixed(2)} × its floor`);
}

/** Goes to `link` on the bar and times it until `done` holds. */
const openScreen = (page, link, done) =>
  timeInPage(
    page,
    `[...document.querySelectorAll("nav a")].find((a) => a.textContent === ${JSON.stringify(link)}).click()`,
    done,
  );

/** Back to the home screen between two timings. */
const home = (page) =>
  openScreen(
    page,
    "Home",
    `[...document.querySelectorAll("[role=button], button")].some((b) => b.textContent.trim() === "CUSTOMER")`,
  );

await withBrowser(async (context) => {
  const page = await newPage(context);
  await page.goto("/");
  await homeAnswers(page);
  const seedStart = performance.now();
  await seed(page);
  console.log(
    `books: ${CUSTOMERS} customers, ${INVOICES} invoices, ${ENTRIES} entries, ${LOG} log entries ` +
      `(seeded in ${((performance.now() - seedStart) / 1000).toFixed(0)} s), ${RUNS} runs each`,
  );
  await page.reload();
  await homeAnswers(page);

  // the check at start reads the whole chain, on its worker, with keystrokes meanwhile
  await page.getByRole("button", { name: "CUSTOMER" }).click();
  await page.getByRole("button", { name: "Make Invoice" }).nth(1).click();
  await page.getByRole("button", { name: "Preview", exact: true }).waitFor();
  const typeOnce = (text) =>
    page.evaluate(
      (text) =>
        new Promise((resolve) => {
          const field = document.querySelector('input[placeholder="Enter Paid Amount"]');
          field.focus();
          const start = performance.now();
          Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(
            field,
            text,
          );
          field.dispatchEvent(new InputEvent("input", { bubbles: true, data: text.at(-1) }));
          requestAnimationFrame(() => resolve(performance.now() - start));
        }),
      text,
    );
  const checked = () =>
    page.evaluate(
      () =>
        new Promise((resolve) => {
          const open = indexedDB.open("Inventory");
          open.onsuccess = () => {
            const get = open.result
              .transaction("Counters")
              .objectStore("Counters")
              .get("logChecked");
            get.onsuccess = () => {
              open.result.close();
              resolve(get.result?.upTo ?? 0);
            };
          };
        }),
    );
  const during = [];
  const checkStart = performance.now();
  while ((await checked()) < LOG && performance.now() - checkStart < 120_000) {
    during.push(await typeOnce(String(100 + during.length)));
    await new Promise((done) => setTimeout(done, 20));
  }
  const checkMs = performance.now() - checkStart;
  const after = [];
  for (let run = 0; run < Math.max(RUNS, 30); run++) {
    after.push(await typeOnce(String(500 + run)));
    await new Promise((done) => setTimeout(done, 20));
  }
  console.log(
    `chain of ${LOG} entries checked on the worker in about ${(checkMs / 1000).toFixed(1)} s ` +
      `from the first keystroke (${during.length} keystrokes meanwhile)`,
  );
  against(
    "keystroke while the chain is checked",
    during.length > 0 ? during : [NaN],
    { label: "keystroke, no check running", times: after },
    50,
  );

  // the Log screen's first rows, against the customer register's
  const log = [];
  const register = [];
  for (let run = 0; run < RUNS; run++) {
    await home(page);
    log.push(
      await openScreen(
        page,
        "Log",
        `document.querySelectorAll('table[aria-label="Log"] tbody tr').length >= 10`,
      ),
    );
    await home(page);
    register.push(
      await openScreen(
        page,
        "Customers",
        `document.querySelectorAll("table tbody tr").length >= 10`,
      ),
    );
  }
  against(
    "Log screen, first rows shown",
    log,
    { label: "customer register, first rows", times: register },
    300,
  );

  // the statement of the customer with 2,000 invoices and 1,000 entries, against one with a few
  await page.locator("nav a", { hasText: "Customers" }).click();
  await page.getByRole("button", { name: "Make Invoice" }).first().waitFor();
  const statement = async (row) => {
    await page.getByRole("button", { name: "Show" }).nth(row).click();
    await page.getByRole("dialog").getByRole("button", { name: "Statement" }).waitFor();
    const ms = await timeInPage(
      page,
      `[...document.querySelectorAll(".modal-footer button")].find((b) => b.textContent === "Statement").click()`,
      // its first rows, the opening balance first
      `[...document.querySelectorAll('table[aria-label="Statement"] tbody tr')].some((tr) => tr.textContent.includes("Opening balance"))`,
    );
    await page.keyboard.press("Escape");
    await page.getByRole("dialog").waitFor({ state: "hidden" });
    return ms;
  };
  const big = [];
  const small = [];
  for (let run = 0; run < RUNS; run++) {
    big.push(await statement(0));
    small.push(await statement(1));
  }
  against(
    `statement of ${INVOICES / 50} invoices and ${FIRST_ENTRIES} entries`,
    big,
    { label: "statement of a customer with a few", times: small },
    200,
  );

  // Save with the number and the log against the same Save without them, on
  // a screen that lists no store, so that what the screens redraw after one
  // Save does not fall into the next one's time; each pair in turns of order
  await page.locator("nav a", { hasText: "Settings" }).click();
  await page.addScriptTag({ content: await saveBenchCode() });
  const snapshot = savedEntry(7).invoice;
  const timeSave = (withBooks, id) =>
    page.evaluate(
      async ({ withBooks, id, snapshot }) => {
        const ms = await globalThis.saveBench.timeSave(withBooks, id, snapshot);
        // what the commit sets going ends before the next Save
        await new Promise((done) => setTimeout(done, 50));
        return ms;
      },
      { withBooks, id, snapshot },
    );
  for (let run = 0; run < 5; run++) await timeSave(run % 2 === 0, 2);
  const withBooks = [];
  const withoutBooks = [];
  for (let run = 0; run < Math.max(RUNS, 40); run++) {
    const id = 3 + (run % 50);
    const first = run % 2 === 0;
    const a = await timeSave(first, id);
    const b = await timeSave(!first, id);
    withBooks.push(first ? a : b);
    withoutBooks.push(first ? b : a);
  }
  const ratio = median(withBooks) / median(withoutBooks);
  const ms = (times) => median(times).toFixed(2);
  console.log(
    `store's Save with bill number and log entry     median ${ms(withBooks)} ms; ` +
      `floor, the same Save without them: median ${ms(withoutBooks)} ms; ${ratio.toFixed(2)} ×`,
  );

  // Save as the shopkeeper sees it: from the preview's Save to the cleared
  // editor. Only the store's write differs without the books, so the Save
  // without them takes this less the store's difference just measured.
  const shown = [];
  for (let run = 0; run < RUNS; run++) {
    await page.locator("nav a", { hasText: "Customers" }).click();
    await page
      .getByRole("button", { name: "Make Invoice" })
      .nth(2 + run)
      .click();
    await page.getByRole("button", { name: "Preview", exact: true }).click();
    await page.getByRole("dialog").getByRole("button", { name: "Save" }).waitFor();
    shown.push(
      await timeInPage(
        page,
        `[...document.querySelectorAll(".modal button")].find((b) => b.textContent === "Save").click()`,
        `[...document.querySelectorAll("h4")].some((h) => h.textContent === "First select a customer")`,
      ),
    );
  }
  const extra = median(withBooks) - median(withoutBooks);
  const seen = median(shown) / (median(shown) - extra);
  summary("Save, preview's Save to the cleared editor", shown, 300);
  console.log(
    `  Save with the books: ${seen.toFixed(2)} × the Save without them as the shopkeeper sees it ` +
      `(the store's write alone: ${ratio.toFixed(2)} ×)   goal ≤ 1.10   ${seen <= 1.1 ? "ok" : "OVER GOAL"}`,
  );
});
