#!/usr/bin/env node
// How the customer register keeps up with a busy shop: with 10,000 customers
// stored, in headless Chromium against the built page (build ui/ first):
//   - navigation to the register until its rows are shown,
//   - an Add's submit until the updated list is shown,
//   - a search by phone until its result is shown.
// Prints the median and worst of several runs of each; goal: each < 300 ms.
// Usage: node bench/ui/customers.mjs [customers=10000] [runs=7]
import { putInChunks } from "../../ui/e2e/support/inventory.mjs";
import { homeAnswers, newPage, withBrowser } from "./support/session.mjs";
import { customerRecords } from "./support/shop.mjs";
import { summary, timeInPage } from "./support/timing.mjs";

const COUNT = Number(process.argv[2] ?? 10_000);
const RUNS = Number(process.argv[3] ?? 7);
const GOAL_MS = 300;

const ROWS_SHOWN = `document.querySelector("table tbody tr[data-index]") !== null`;

await withBrowser(async (context) => {
  const page = await newPage(context);
  await page.goto("/customers");
  await page.getByRole("button", { name: "Add New Customer" }).waitFor();
  await putInChunks(page, "Customers", customerRecords(COUNT));
  await page.goto("/");
  console.log(
    `customer register, ${COUNT} customers stored, ${RUNS} runs each (goal < ${GOAL_MS} ms)`,
  );

  const openRegister = () =>
    timeInPage(
      page,
      `[...document.querySelectorAll("nav a")].find((a) => a.textContent === "Customers").click()`,
      ROWS_SHOWN,
    );
  // The page reads the registers as it starts; a click at once may find the
  // first read still running.
  await homeAnswers(page);
  summary("navigation at once after the page starts", [await openRegister()], GOAL_MS);
  const navigation = [];
  for (let run = 0; run < RUNS; run++) {
    await page.locator("nav a", { hasText: "Home" }).click();
    await homeAnswers(page);
    navigation.push(await openRegister());
  }
  summary("navigation to the register, rows shown", navigation, GOAL_MS);

  const reload = [];
  const frame = [];
  for (let run = 0; run < RUNS; run++) {
    const start = Date.now();
    await page.goto("/customers", { waitUntil: "commit" });
    await page.waitForFunction(`document.querySelector("nav") !== null`, undefined, {
      polling: "raf",
    });
    frame.push(Date.now() - start);
    await page.waitForFunction(ROWS_SHOWN, undefined, { polling: "raf" });
    reload.push(Date.now() - start);
  }
  summary("page (re)loaded at /customers, bar shown", frame, GOAL_MS);
  summary("page (re)loaded at /customers, rows shown", reload, GOAL_MS);

  const add = [];
  for (let run = 0; run < RUNS; run++) {
    await page.getByRole("button", { name: "Add New Customer" }).click();
    const dialog = page.getByRole("dialog");
    await dialog.getByLabel("Name", { exact: true }).fill(`Bench ${run}`);
    await dialog.getByLabel("Phone Number").fill(String(7_000_000_000 + run));
    await dialog.getByLabel("Cash Jama").fill("100");
    const heightBefore = await page.evaluate(() => document.querySelector("table").offsetHeight);
    add.push(
      await timeInPage(
        page,
        `document.querySelector(".modal button[type=submit]").click()`,
        `document.querySelector("table").offsetHeight > ${heightBefore}`,
      ),
    );
    await dialog.waitFor({ state: "hidden" });
  }
  summary("Add submitted, updated list shown", add, GOAL_MS);

  const search = [];
  for (let run = 0; run < RUNS; run++) {
    const phone = String(9_000_000_000 + Math.floor(((run + 0.5) * COUNT) / RUNS));
    await page.getByPlaceholder("Search by phone number").fill(phone);
    search.push(
      await timeInPage(
        page,
        `document.querySelector("button[aria-label=Search]").click()`,
        `document.querySelectorAll("table tbody tr[data-index]").length === 1`,
      ),
    );
    await page.getByRole("button", { name: "Clear search" }).click();
    await page.waitForFunction(
      `document.querySelectorAll("table tbody tr[data-index]").length > 1`,
    );
  }
  summary("search by phone, result shown", search, GOAL_MS);
});
