#!/usr/bin/env node
// Importing 10,000 customers from a workbook, in headless Chromium against
// the built page (build ui/ first):
//   - from choosing the file until the checked rows are shown (goal < 3 s),
//     the steps' buttons pressed as soon as they can be;
//   - a keystroke in the register's name search behind the dialog, about 20
//     a second while the file is read and checked, and again during the
//     import, each timed until the frame after it (goal < 50 ms);
//   - the import itself, from "Import" until the dialog says it is done,
//     against a floor measured in the same run: one raw IndexedDB
//     transaction putting the same 10,000 records and their summaries, as
//     the store's every write to "Customers" must (goal at most 1.3 times
//     the floor). In a plain browser there is no backup folder, so no
//     backup is made first.
// Also the longest task of the page's thread (PerformanceObserver
// "longtask") from choosing the file until the checked rows are shown, and
// during the import (goal: none over 200 ms).
// Usage: [BENCH_SLOWDOWN=4] node bench/ui/import.mjs [customers=10000] [runs=3]
import { mkdtemp, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import * as XLSX from "../../ui/node_modules/@e965/xlsx/xlsx.mjs";
import { newPage, withBrowser } from "./support/session.mjs";
import { summary } from "./support/timing.mjs";

const COUNT = Number(process.argv[2] ?? 10_000);
const RUNS = Number(process.argv[3] ?? 3);
const PREVIEW_GOAL_MS = 3_000;
const KEYSTROKE_GOAL_MS = 50;
const IMPORT_RATIO = 1.3;
const TASK_GOAL_MS = 200;
// BENCH_SLOWDOWN=4 slows the page's processor so many times (Chromium's own
// throttling), for a look at a busy two-core machine.
const SLOWDOWN = Number(process.env.BENCH_SLOWDOWN ?? 1);

const HEADER = ["Name", "Mobile", "Cash (Dr/Cr)", "Fine Jama", "Fine Baki"];
// Every row is good: amounts grouped the Indian way, some with a rupee sign.
const row = (i) => [
  `Customer ${i}`,
  { t: "n", v: 7_000_000_000 + i, z: "0000000000" },
  `${i % 5 ? "" : "₹ "}${((i * 7919) % 990_000) + 100}`.replace(/\d+$/, (n) =>
    Number(n).toLocaleString("en-IN"),
  ) + `.50 ${i % 2 ? "Dr" : "Cr"}`,
  i % 3 ? `${(i % 50) / 4} g` : "",
  i % 3 ? "" : "1.250",
];

/** The customers the import wrote, read back; the stores emptied after. */
function takeImported(page) {
  return page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open("Inventory");
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          const tx = db.transaction(["Customers", "Summaries"], "readwrite");
          const read = tx.objectStore("Customers").getAll();
          read.onsuccess = () => {
            tx.objectStore("Customers").clear();
            tx.objectStore("Summaries").clear();
          };
          tx.oncomplete = () => {
            db.close();
            resolve(read.result);
          };
          tx.onerror = () => reject(tx.error);
        };
      }),
  );
}

/**
 * One raw transaction putting the customers and their summaries (the same
 * fields the store's summary keeps); its milliseconds. The stores are
 * emptied after.
 */
function rawBulkPut(page, list) {
  return page.evaluate(
    (list) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open("Inventory");
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          const start = performance.now();
          const tx = db.transaction(["Customers", "Summaries"], "readwrite");
          const customers = tx.objectStore("Customers");
          const summaries = tx.objectStore("Summaries");
          for (const record of list) {
            customers.put(record);
            const { customerDetails, cash, fine, date, id } = record;
            summaries.put({ customerDetails, cash, fine, date, id });
          }
          tx.oncomplete = () => {
            const ms = performance.now() - start;
            const clear = db.transaction(["Customers", "Summaries"], "readwrite");
            clear.objectStore("Customers").clear();
            clear.objectStore("Summaries").clear();
            clear.oncomplete = () => {
              db.close();
              resolve(ms);
            };
          };
          tx.onerror = () => reject(tx.error);
        };
      }),
    list,
  );
}

/** Keystrokes in the name search, about 20 a second, until `stop` holds; each until the frame after. */
function startKeystrokes(page, stop) {
  return page.evaluate((stop) => {
    window.__keystrokes = (async () => {
      const finished = new Function(`return (${stop});`);
      const field = document.querySelector("input[aria-label='Search by name']");
      const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set;
      const times = [];
      for (let n = 0; !finished(); n++) {
        const start = performance.now();
        setter.call(field, n % 2 ? "Cu" : "C");
        field.dispatchEvent(new InputEvent("input", { bubbles: true }));
        await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
        times.push(performance.now() - start);
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
      return times;
    })();
  }, stop);
}

/** Starts noting the page's long tasks afresh. */
function watchLongTasks(page) {
  return page.evaluate(() => {
    window.__longTasks?.disconnect();
    window.__longest = 0;
    window.__longTasks = new PerformanceObserver((list) => {
      for (const entry of list.getEntries())
        window.__longest = Math.max(window.__longest, entry.duration);
    });
    window.__longTasks.observe({ type: "longtask" });
  });
}

/** The longest task since watchLongTasks, once the tasks so far are reported; 0 when none over 50 ms. */
function longestTask(page) {
  return page.evaluate(
    () =>
      new Promise((resolve) =>
        setTimeout(() => {
          for (const entry of window.__longTasks.takeRecords())
            window.__longest = Math.max(window.__longest, entry.duration);
          resolve(window.__longest);
        }, 100),
      ),
  );
}

const folder = await mkdtemp(join(tmpdir(), "varnello-import-bench-"));
try {
  const sheet = XLSX.utils.aoa_to_sheet([
    HEADER,
    ...Array.from({ length: COUNT }, (_, i) => row(i)),
  ]);
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(book, sheet, "Khata");
  const file = join(folder, "khata.xlsx");
  await writeFile(file, XLSX.write(book, { type: "buffer", bookType: "xlsx" }));

  await withBrowser(async (context) => {
    const page = await newPage(context);
    if (SLOWDOWN > 1) {
      const cdp = await context.newCDPSession(page);
      await cdp.send("Emulation.setCPUThrottlingRate", { rate: SLOWDOWN });
      console.log(`the page's processor slowed ${SLOWDOWN} times, as on a busy machine`);
    }
    console.log(`import of ${COUNT} customers from a workbook, ${RUNS} runs`);
    const previews = [];
    const keystrokes = [];
    const imports = [];
    const floors = [];
    const previewTasks = [];
    const importTasks = [];
    const importKeystrokes = [];
    for (let run = 0; run < RUNS; run++) {
      await page.goto("/customers");
      await page.getByRole("button", { name: "Add New Customer" }).waitFor();
      await page.getByRole("button", { name: "Import", exact: true }).click();
      const dialog = page.getByRole("dialog");
      await startKeystrokes(page, `document.querySelector("[aria-label='Checked rows']") !== null`);
      await watchLongTasks(page);
      const start = Date.now();
      await dialog.getByLabel(/file of the/).setInputFiles(file);
      await dialog.getByRole("button", { name: "Next: the columns" }).click({ timeout: 60_000 });
      await dialog.getByRole("button", { name: "Check the rows" }).click();
      await dialog.getByLabel("Checked rows").waitFor({ timeout: 60_000 });
      previews.push(Date.now() - start);
      keystrokes.push(...(await page.evaluate(() => window.__keystrokes)));
      previewTasks.push(await longestTask(page));
      await watchLongTasks(page);

      const importButton = dialog.getByRole("button", { name: /^Import / });
      await startKeystrokes(
        page,
        `document.querySelector(".modal .alert-success, .modal .alert-danger") !== null`,
      );
      imports.push(
        await page.evaluate(
          () =>
            new Promise((resolve, reject) => {
              const button = [...document.querySelectorAll(".modal-footer button")].find((b) =>
                b.textContent.startsWith("Import "),
              );
              const start = performance.now();
              button.click();
              const check = () => {
                if (document.querySelector(".modal .alert-success"))
                  resolve(performance.now() - start);
                else if (document.querySelector(".modal .alert-danger"))
                  reject(new Error(document.querySelector(".modal .alert-danger").textContent));
                else if (performance.now() - start > 60_000) reject(new Error("no import outcome"));
                else requestAnimationFrame(check);
              };
              requestAnimationFrame(check);
            }),
        ),
      );
      await importButton.waitFor({ state: "detached" });
      importTasks.push(await longestTask(page));
      importKeystrokes.push(...(await page.evaluate(() => window.__keystrokes)));
      // the floor puts the very records the import wrote, into empty stores
      const written = await takeImported(page);
      if (written.length !== COUNT)
        throw new Error(`the import wrote ${written.length} customers, not ${COUNT}`);
      floors.push(await rawBulkPut(page, written));
    }
    summary("file chosen until the checked rows are shown", previews, PREVIEW_GOAL_MS);
    summary("keystroke behind the dialog, until the next frame", keystrokes, KEYSTROKE_GOAL_MS);
    summary("keystroke behind the dialog, during the import", importKeystrokes, KEYSTROKE_GOAL_MS);
    summary("longest task, file chosen until checked", previewTasks, TASK_GOAL_MS);
    summary("longest task, during the import", importTasks, TASK_GOAL_MS);
    const floor = [...floors].sort((a, b) => a - b)[Math.floor(floors.length / 2)];
    summary(`raw bulk put of the records and summaries (the floor)`, floors, Infinity);
    summary(
      `import, after the check (goal ${IMPORT_RATIO}× the floor)`,
      imports,
      floor * IMPORT_RATIO,
    );
  });
} finally {
  await rm(folder, { recursive: true });
}
