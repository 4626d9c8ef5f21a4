#!/usr/bin/env node
// How the customer register keeps up with a busy shop: with 10,000 customers
// stored, in headless Chromium against the built page (build ui/ first):
//   - navigation to the register until its rows are shown,
//   - an Add's submit until the updated list is shown,
//   - a search by phone until its result is shown.
// Prints the median and worst of several runs of each; goal: each < 300 ms.
// Usage: node bench/ui/customers.mjs [customers=10000] [runs=7]
import { launchChromium } from "../../ui/e2e/support/chromium.mjs";
import { startPageServer } from "../../ui/e2e/support/pageServer.mjs";
import { putRecords } from "./support/inventory.mjs";
import { summary, timeInPage } from "./support/timing.mjs";

const COUNT = Number(process.argv[2] ?? 10_000);
const RUNS = Number(process.argv[3] ?? 7);
const GOAL_MS = 300;

/** A shop's customers; every fifth has two saved invoices in its record. */
function customers(count) {
  const names = [
    "Asha Jewellers",
    "Ravi Kumar Soni",
    "Meena Devi",
    "Lakshmi Gold House",
  ];
  const line = {
    id: 1,
    name: "Ring 22K",
    addedQty: 2,
    wt: 10,
    panni: 0.5,
    net_wt: "9.000",
  };
  const snapshot = (i) => ({
    customerDetails: { name: names[i % 4], p_no: String(9_000_000_000 + i) },
    onDate: "15/12/2026, 10:32:33 am",
    pFine: { jama: 0, baki: "12.345" },
    pCash: { jama: "1500.000", baki: 0 },
    purchaces: [line, line, line],
    total: { fine: "27.000", amount: "1500.000", labor: "45.000" },
    payFine: 1,
    bhaw: 6000,
    payCash: 500,
    remainFine: "2.345",
    remainCash: "1000.000",
    newDate: "15/12/2026, 11:02:13 am",
    nFine: { jama: 0, baki: 2.345 },
    nCash: { jama: "1000.000", baki: 0 },
  });
  return Array.from({ length: count }, (_, i) => {
    const record = {
      customerDetails: {
        name: `${names[i % 4]} ${i}`,
        p_no: String(9_000_000_000 + i),
      },
      cash: { jama: i % 3 ? 0 : "15000.50", baki: 0 },
      fine: { jama: 0, baki: i % 2 ? 0 : "12.345" },
      date: "15/12/2026, 10:32:33 am",
      id: i + 1,
    };
    if (i % 5 === 0) {
      const entry = { invoice: snapshot(i), date: "15/12/2026, 11:02:13 am" };
      record.invoices = [entry, entry];
    }
    return record;
  });
}


const ROWS_SHOWN = `document.querySelector("table tbody tr[data-index]") !== null`;

const server = await startPageServer();
const browser = await launchChromium();
try {
  const context = await browser.newContext({
    viewport: { width: 1280, height: 800 },
    baseURL: server.origin,
  });
  const page = await context.newPage();
  page.on("dialog", (dialog) => void dialog.accept());
  await page.goto("/customers");
  await page.getByRole("button", { name: "Add New Customer" }).waitFor();
  await putRecords(page, "Customers", customers(COUNT));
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
  await page.getByRole("button", { name: "CUSTOMER" }).waitFor();
  summary("navigation at once after the page starts", [await openRegister()], GOAL_MS);
  const navigation = [];
  for (let run = 0; run < RUNS; run++) {
    await page.locator("nav a", { hasText: "Home" }).click();
    await page.getByRole("button", { name: "CUSTOMER" }).waitFor();
    navigation.push(await openRegister());
  }
  summary("navigation to the register, rows shown", navigation, GOAL_MS);

  const reload = [];
  const frame = [];
  for (let run = 0; run < RUNS; run++) {
    const start = Date.now();
    await page.goto("/customers", { waitUntil: "commit" });
    await page.waitForFunction(
      `document.querySelector("nav") !== null`,
      undefined,
      { polling: "raf" },
    );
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
    const heightBefore = await page.evaluate(
      () => document.querySelector("table").offsetHeight,
    );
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
    const phone = String(
      9_000_000_000 + Math.floor(((run + 0.5) * COUNT) / RUNS),
    );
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
} finally {
  await browser.close();
  await server.close();
}
