#!/usr/bin/env node
// The shop's accounts at a busy shop's size: 10,000 customers and 100,000
// invoices, every invoice embedded in its customer's record as Save writes
// it, 2,000 of them on the first customer. In headless Chromium against the
// built page (build ui/ first):
//   - the register: a (re)load at /customers until the bar is drawn (the
//     page's own start, the same for any store) and until its first rows
//     are, and the link from Home until its first rows are;
//   - the dues list, the same way;
//   - the 2,000-invoice customer's statement: from a click on their row of
//     the dues list (the record read, the statement worked out and drawn),
//     and from "Statement" in the register's Invoices dialog;
//   - a search by name in the register, from the keystroke until the one
//     customer found is shown.
// For comparison, a raw IndexedDB read of all the customers' records and of
// all their summaries, which is what the register and the dues list read.
// Goals: register and dues first rows < 300 ms, statement < 200 ms, name
// search < 50 ms.
// Usage: node bench/ui/accounts.mjs [customers=10000] [invoices=100000] [runs=7]
import { addInventoryHelpers, countRecords } from "../../ui/e2e/support/inventory.mjs";
import { seedLedger } from "./support/ledger.mjs";
import { homeAnswers, newPage, withBrowser } from "./support/session.mjs";
import { summary, timeInPage } from "./support/timing.mjs";

const CUSTOMERS = Number(process.argv[2] ?? 10_000);
const INVOICES = Number(process.argv[3] ?? 100_000);
const RUNS = Number(process.argv[4] ?? 7);
/** One invoice in BIG_EVERY is the first customer's: 2,000 of 100,000. */
const BIG_EVERY = 50;

const FIRST_ROW = `document.querySelector("table tbody tr[data-index]") !== null`;
const STATEMENT_DRAWN = `document.querySelectorAll("table[aria-label=Statement] tbody tr[data-index]").length > 3`;
const clickLink = (label) =>
  `[...document.querySelectorAll("nav a")].find((a) => a.textContent === "${label}").click()`;

/**
 * Times page (re)loads at `path` until the navigation bar is drawn (the
 * page's own start, whatever the stores hold) and until the first rows are.
 */
async function loadsUntilRows(page, path) {
  const bar = [];
  const rows = [];
  for (let run = 0; run < RUNS; run++) {
    const start = Date.now();
    await page.goto(path, { waitUntil: "commit" });
    await page.waitForFunction(`document.querySelector("nav") !== null`, undefined, {
      polling: "raf",
    });
    bar.push(Date.now() - start);
    await page.waitForFunction(FIRST_ROW, undefined, { polling: "raf", timeout: 60_000 });
    rows.push(Date.now() - start);
  }
  return { bar, rows };
}

/** Times the bar's link from Home until the screen's first rows are drawn. */
async function linkUntilRows(page, label) {
  await page.locator("nav a", { hasText: "Home" }).click();
  await homeAnswers(page);
  return timeInPage(page, clickLink(label), FIRST_ROW);
}

/** A raw read of a whole store in the page, timed there. */
async function rawRead(page, store) {
  await addInventoryHelpers(page);
  return page.evaluate(
    (store) =>
      globalThis.withInventory(async (db) => {
        const start = performance.now();
        await globalThis.readStore(db, store);
        return performance.now() - start;
      }),
    store,
  );
}

async function runs(measure) {
  const times = [];
  for (let run = 0; run < RUNS; run++) times.push(await measure(run));
  return times;
}

await withBrowser(async (context) => {
  const page = await newPage(context);
  await page.goto("/");
  await homeAnswers(page);
  const seeding = Date.now();
  const entrySize = await seedLedger(page, {
    customers: CUSTOMERS,
    invoices: INVOICES,
    bigEvery: BIG_EVERY,
  });
  console.log(
    `${CUSTOMERS} customers, ${INVOICES} invoices of about ${Math.round(entrySize)} characters ` +
      `each embedded in their records, ${INVOICES / BIG_EVERY} on the first; seeded in ` +
      `${((Date.now() - seeding) / 1000).toFixed(0)} s; ${RUNS} runs each`,
  );

  // Seeded round the page: it makes the customers' summaries as it starts.
  const mending = Date.now();
  await page.goto("/");
  await addInventoryHelpers(page);
  await page.waitForFunction(
    async () => {
      const counts = await globalThis.withInventory((db) =>
        Promise.all(["Customers", "Summaries"].map((s) => globalThis.countRecords(db, s))),
      );
      return counts[0] === counts[1];
    },
    undefined,
    { polling: 500, timeout: 600_000 },
  );
  console.log(
    `summaries made from the seeded records at start: ${((Date.now() - mending) / 1000).toFixed(1)} s, ` +
      `${await countRecords(page, "Customers")} customers`,
  );

  summary(
    "raw read of every customer's record (for comparison)",
    [await rawRead(page, "Customers")],
    300,
  );
  summary(
    "raw read of every customer's summary",
    await runs(() => rawRead(page, "Summaries")),
    300,
  );

  for (const [screen, path, link] of [
    ["register", "/customers", "Customers"],
    ["dues", "/dues", "Dues"],
  ]) {
    const { bar, rows } = await loadsUntilRows(page, path);
    summary(`${screen}: page (re)loaded at ${path}, bar shown`, bar, 300);
    summary(`${screen}: page (re)loaded at ${path}, rows`, rows, 300);
    summary(`${screen}: link from Home, rows`, await runs(() => linkUntilRows(page, link)), 300);
  }

  // the first customer heads the dues list in key order
  await page.goto("/dues");
  await page.waitForFunction(FIRST_ROW);
  const fromDues = await runs(async () => {
    const time = await timeInPage(
      page,
      `document.querySelector("table tbody tr[data-index]").click()`,
      STATEMENT_DRAWN,
    );
    await page.keyboard.press("Escape");
    await page.getByRole("dialog").waitFor({ state: "hidden" });
    return time;
  });
  summary(`statement of ${INVOICES / BIG_EVERY} invoices, from the dues list`, fromDues, 200);

  await page.goto("/customers");
  await page.waitForFunction(FIRST_ROW);
  const fromRegister = await runs(async () => {
    await page
      .locator("table tbody tr[data-index]")
      .first()
      .getByRole("button", { name: "Show" })
      .click();
    await page.getByRole("dialog").getByRole("button", { name: "Statement" }).waitFor();
    const time = await timeInPage(
      page,
      `[...document.querySelectorAll(".modal-footer button")].find((b) => b.textContent === "Statement").click()`,
      STATEMENT_DRAWN,
    );
    await page.keyboard.press("Escape");
    await page.getByRole("dialog").waitFor({ state: "hidden" });
    return time;
  });
  summary(
    `statement of ${INVOICES / BIG_EVERY} invoices, from the Invoices dialog`,
    fromRegister,
    200,
  );

  // each search finds one customer, "Meena Devi 1003" and so on
  const search = await runs(async (run) => {
    const number = 3 + 5 * (200 + run * 250);
    const time = await timeInPage(
      page,
      `const box = document.querySelector("input[aria-label='Search by name']");
       Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(box, "meena devi ${number}");
       box.dispatchEvent(new Event("input", { bubbles: true }));`,
      `document.querySelectorAll("table tbody tr[data-index]").length === 1`,
    );
    await page.getByLabel("Search by name").fill("");
    await page.waitForFunction(
      `document.querySelectorAll("table tbody tr[data-index]").length > 1`,
    );
    return time;
  });
  summary("register: search by name, the one found shown", search, 50);
});
