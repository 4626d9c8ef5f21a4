#!/usr/bin/env node
// How the invoice page keeps up with a big invoice and a busy shop, in
// headless Chromium against the built page (build ui/ first):
//   - an invoice of 50 lines: a keystroke in a line's field until the new
//     totals and the new ("Naya") accounts are shown (goal < 50 ms);
//   - with 10,000 customers and 50,000 invoices stored: Save until the
//     cleared editor is shown (goal < 300 ms).
// Prints the median and worst of several runs of each.
// Usage: node bench/ui/invoice.mjs [customers=10000] [invoices=50000] [runs=9]
// With BENCH_ALL=1 in the environment, every run's figure is printed as well.
import { countRecords, putInChunks } from "../../ui/e2e/support/inventory.mjs";
import { homeAnswers, newPage, withBrowser } from "./support/session.mjs";
import { customerRecords, savedEntry } from "./support/shop.mjs";
import { summary, timeInPage } from "./support/timing.mjs";

const CUSTOMERS = Number(process.argv[2] ?? 10_000);
const INVOICES = Number(process.argv[3] ?? 50_000);
const RUNS = Number(process.argv[4] ?? 9);
const LINES = 50;

/**
 * Fills the three stores: customers (every fifth with two saved invoices in
 * its record), saved invoices of three lines each, and one stock item per
 * line of the big invoice.
 */
async function seed(page) {
  await putInChunks(page, "Customers", customerRecords(CUSTOMERS));
  const invoices = Array.from({ length: INVOICES }, (_, i) => ({
    Invoice: savedEntry(i % CUSTOMERS),
    id: i + 1,
  }));
  await putInChunks(page, "Invoices", invoices);
  const items = Array.from({ length: LINES }, (_, i) => ({
    itemName: `Item ${i + 1}`,
    itemQty: 1000,
    id: i + 1,
  }));
  await putInChunks(page, "Stocks", items);
}

/** A row of the editor's table, found by the text it starts with, as JavaScript. */
const rowText = (start) =>
  `([...document.querySelectorAll("#root tr")].find((tr) => tr.innerText.startsWith(${JSON.stringify(start)}))?.innerText ?? "")`;

async function makeInvoice(page) {
  await page.locator("nav a", { hasText: "Customers" }).click();
  await page.getByRole("button", { name: "Make Invoice" }).first().click();
  await page.getByRole("button", { name: "Preview", exact: true }).waitFor();
}

async function pick(page, count) {
  for (let i = 0; i < count; i++) {
    const form = page.getByRole("form", {
      name: `Add Item ${i + 1}`,
      exact: true,
    });
    await form.getByPlaceholder("Qty").fill("1");
    await form.getByRole("button", { name: "Add" }).click();
    await page.getByPlaceholder("Weight").nth(i).waitFor();
  }
}

await withBrowser(async (context) => {
  const page = await newPage(context);
  await page.goto("/");
  await homeAnswers(page);
  await seed(page);
  await page.reload();
  await homeAnswers(page);
  console.log(
    `invoice page, ${CUSTOMERS} customers and ${INVOICES} invoices stored, ${RUNS} runs each`,
  );

  // An invoice of 50 lines, every field filled, a rate and payments entered.
  await makeInvoice(page);
  await pick(page, LINES);
  for (const [placeholder, value] of [
    ["Weight", "10.25"],
    ["Panni", "0.125"],
    ["Tunch", "91.6"],
    ["Labor Rate", "700"],
  ]) {
    const fields = page.getByPlaceholder(placeholder, { exact: true });
    for (let i = 0; i < LINES; i++) await fields.nth(i).fill(value);
  }
  await page.getByPlaceholder("Enter Paid Fine").fill("100");
  await page.getByPlaceholder("Enter Bhaw").fill("6000");
  await page.getByPlaceholder("Enter Paid Amount").fill("5000");

  // What a keystroke does: the field's text changes and the field says so.
  // Timed twice: until the new figures are in the page and laid out, and
  // until the next frame that can paint them.
  const rendered = [];
  const painted = [];
  for (let run = 0; run < RUNS; run++) {
    const [inPage, atFrame] = await page.evaluate(
      ({ line, text, totals, naya }) =>
        new Promise((resolve, reject) => {
          const rows = [...document.querySelectorAll("#root tr")];
          const shown = [totals, naya].map((start) =>
            rows.find((tr) => tr.textContent.startsWith(start)),
          );
          const before = shown.map((tr) => tr.textContent);
          const changed = () => shown.every((tr, i) => tr.textContent !== before[i]);
          const field = document.querySelectorAll("input[name=weight]")[line];
          field.focus();
          const start = performance.now();
          Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(
            field,
            text,
          );
          field.dispatchEvent(new InputEvent("input", { bubbles: true, data: text.at(-1) }));
          queueMicrotask(() => {
            if (!changed()) reject(new Error("the figures did not change"));
            void document.body.offsetHeight; // lay the page out
            const inPage = performance.now() - start;
            requestAnimationFrame(() => resolve([inPage, performance.now() - start]));
          });
        }),
      {
        line: (run * 7) % LINES,
        text: String(11 + run),
        totals: "Total Fine",
        naya: "Naya Fine",
      },
    );
    rendered.push(inPage);
    painted.push(atFrame);
  }
  summary(`${LINES} lines: keystroke, totals and Naya laid out`, rendered, 50);
  summary(`${LINES} lines: keystroke, next frame`, painted, 50);

  // Save of a small invoice, customer's record and the history both large.
  const save = [];
  for (let run = 0; run < RUNS; run++) {
    if (run > 0) {
      await makeInvoice(page);
      await pick(page, 2);
      await page.getByPlaceholder("Weight").nth(0).fill("10");
    }
    await page.getByRole("button", { name: "Preview", exact: true }).click();
    await page.getByRole("dialog").getByRole("button", { name: "Save" }).waitFor();
    save.push(
      await timeInPage(
        page,
        `[...document.querySelectorAll(".modal button")].find((b) => b.textContent === "Save").click()`,
        `[...document.querySelectorAll("h4")].some((h) => h.textContent === "First select a customer") &&
         ${rowText("Name :")}.replace(/\\s+/g, " ").trim() === "Name : Ph. No. : On Date :"`,
      ),
    );
  }
  summary("Save, cleared editor shown", save, 300);
  const stored = await countRecords(page, "Invoices");
  console.log(`invoices stored after the runs: ${stored}`);
});
