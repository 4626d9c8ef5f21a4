#!/usr/bin/env node
// Whole-shop backups and restores at a busy shop's size, in headless
// Chromium against the built page (build ui/ first): 10,000 customers with
// their saved invoices in their records, 1,000 stock items and 100,000
// invoices. The program's host is the browser tests' stand-in
// (ui/e2e/support/fakeHost.mjs), in Node, which takes each piece as an HTTP
// request. That crossing costs the page far more than the program's message
// channel should (a fetch of a megabyte), so the backup's own time is
// measured with the pieces dropped in the page as they are made, and once
// more, for information, sent to the stand-in. The stand-in compresses a
// file only once it is whole: the host's compression, on a thread of its
// own, is measured with the host.
//
// The backups are the automatic ones, made while the shopkeeper works on
// another screen: the page's clock is moved on four hours at a time, so
// that the page's own schedule starts each (keystrokes and Saves are timed
// on the real clock). The Backup screen is left alone until the restores:
// its per-store Download links read every store whole. Each figure against
// its floor, measured in the same run:
//   - backup, from its start until the page asks the host to finish,
//     against a raw getAll of the three stores (goal <= 1.3 x);
//   - the page's JavaScript heap during a backup: its peak, and its peak
//     live size (garbage collected at each sample), against the heap before
//     and the size of the shop's text;
//   - a keystroke on the open invoice while a backup runs (its pieces
//     dropped, and sent to the stand-in), until its totals are laid out and
//     until the next frame (goal < 50 ms, median and worst), against the
//     same without a backup;
//   - Save while a backup runs, against Save without one, and whether each
//     backup holds the shop as it was when it began;
//   - a whole-shop restore (replace) from the listed backup and from the
//     chosen file, from the end of the backup made before it until its
//     message, against a raw bulk put of the same records into the stores
//     (goal <= 1.3 x); the reading that shows what it would do, apart;
//   - the compressed file's size against its text's.
// Usage: node bench/ui/shop-backup.mjs [customers=10000] [invoices=100000] [items=1000] [runs=3]
// With BENCH_TRACE=1 in the environment, each backup's host calls are told.
import { join } from "node:path";
import { FakeHost, writeListedBackup } from "../../ui/e2e/support/fakeHost.mjs";
import { addInventoryHelpers, countRecords, putInChunks } from "../../ui/e2e/support/inventory.mjs";
import { seedLedger } from "./support/ledger.mjs";
import { homeAnswers, newPage, withBrowser } from "./support/session.mjs";

const CUSTOMERS = Number(process.argv[2] ?? 10_000);
const INVOICES = Number(process.argv[3] ?? 100_000);
const ITEMS = Number(process.argv[4] ?? 1_000);
const RUNS = Number(process.argv[5] ?? 3);
/** Lines of the open invoice whose totals a keystroke changes. */
const LINES = 10;
/** The longest a backup or a restore may take at this size, however busy the machine. */
const LONGEST_MS = 15 * 60_000;

const trace = (...what) => process.env.BENCH_TRACE && console.error(...what);
const median = (times) => [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)];
const worst = (times) => Math.max(...times);
const ms = (time) => `${time.toFixed(0).padStart(6)} ms`;
const mb = (bytes) => `${(bytes / 1e6).toFixed(1).padStart(7)} MB`;
const verdict = (ok) => (ok ? "ok" : "OVER GOAL");
function line(label, figure, note = "") {
  console.log(`${label.padEnd(68)} ${figure}   ${note}`);
}

/** Raw IndexedDB work in the page, timed there: a getAll of each store, or a put of what was read. */
async function raw(page, work) {
  await addInventoryHelpers(page);
  return page.evaluate(
    (work) =>
      globalThis.withInventory(async (db) => {
        const stores = ["Stocks", "Customers", "Invoices"];
        if (work === "read") {
          const start = performance.now();
          for (const store of stores) await globalThis.readStore(db, store);
          return performance.now() - start;
        }
        if (work === "hold") {
          window.benchShop = {};
          for (const store of stores)
            window.benchShop[store] = await globalThis.readStore(db, store);
          return 0;
        }
        // "put": everything read, into the emptied stores, in one transaction
        const start = performance.now();
        await new Promise((resolve, reject) => {
          const transaction = db.transaction(stores, "readwrite");
          transaction.oncomplete = resolve;
          transaction.onerror = () => reject(transaction.error);
          for (const store of stores) {
            const objects = transaction.objectStore(store);
            objects.clear();
            for (const record of window.benchShop[store]) objects.put(record);
          }
        });
        window.benchShop = undefined;
        return performance.now() - start;
      }),
    work,
  );
}

const clickLink = (page, label) => page.locator("nav a", { hasText: label }).first().click();

/**
 * The page's JavaScript heap, sampled until stopped; gives the largest.
 * With `live`, garbage is collected before each sample (every half second).
 */
async function heapWatch(page, live = false) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  await cdp.send("HeapProfiler.collectGarbage");
  const used = async () =>
    (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "JSHeapUsedSize")
      .value;
  const before = await used();
  let peak = before;
  let sampling = true;
  const loop = (async () => {
    while (sampling) {
      if (live) await cdp.send("HeapProfiler.collectGarbage");
      peak = Math.max(peak, await used());
      await new Promise((resolve) => setTimeout(resolve, live ? 500 : 50));
    }
  })();
  return {
    before,
    async stop() {
      sampling = false;
      await loop;
      await cdp.detach();
      return peak;
    },
  };
}

/** The host calls the page made since the last look, with their times on the page's clock. */
const takeCalls = (page) => page.evaluate(() => window.__fakeHostCalls.splice(0));

/**
 * Moves the page's clock on past the next automatic backup, which the page
 * then starts; waits until it has.
 */
async function startAutomaticBackup(page) {
  await page.clock.fastForward("04:05:00");
  await page.waitForFunction(
    () => window.__fakeHostCalls.some((c) => c.command === "backup.begin"),
    undefined,
    { timeout: 60_000, polling: 10 },
  );
}

/** Waits until the host has finished the backup begun; gives the backup's host calls. */
async function backupFinished(page) {
  await page.waitForFunction(
    () => window.__fakeHostCalls.some((c) => c.command === "backup.finish" && c.end > 0),
    undefined,
    { timeout: LONGEST_MS, polling: 200 },
  );
  const calls = await takeCalls(page);
  const begun = calls.find((c) => c.command === "backup.begin").start;
  for (const c of calls)
    trace(c.command, (c.start - begun).toFixed(0), (c.end - c.start).toFixed(0));
  return calls;
}

/**
 * Chooses the first customer and picks `count` items into the invoice, each
 * line filled in. Taking the pieces writes to the shop.
 */
async function openInvoice(page, count) {
  await clickLink(page, "Customers");
  await page.getByRole("button", { name: "Make Invoice" }).first().click();
  await page.getByRole("button", { name: "Preview", exact: true }).waitFor();
  for (let i = 0; i < count; i++) {
    const form = page.getByRole("form", { name: `Add Item ${i + 1}`, exact: true });
    await form.getByPlaceholder("Qty").fill("1");
    await form.getByRole("button", { name: "Add" }).click();
    await page.getByPlaceholder("Weight").nth(i).waitFor();
    for (const [placeholder, value] of [
      ["Weight", "10.25"],
      ["Tunch", "91.6"],
      ["Labor Rate", "700"],
    ])
      await page.getByPlaceholder(placeholder, { exact: true }).nth(i).fill(value);
  }
}

/**
 * Keystrokes in the first line's weight, about 20 a second, each timed until
 * the totals row has changed and is laid out, and until the next frame:
 * `count` of them, or, once a backup has begun, while it runs.
 */
function keystrokes(page, count, duringBackup) {
  return page.evaluate(
    async ({ count, duringBackup }) => {
      // the real clock, kept before the page's was made movable
      const { now, frame, later } = window.__realClock;
      const calls = window.__fakeHostCalls;
      const has = (command) => calls.some((c) => c.command === command);
      const pause = (ms) => new Promise((resolve) => later(resolve, ms));
      while (duringBackup && !has("backup.begin")) await pause(5);
      const totals = () =>
        [...document.querySelectorAll("#root tr")].find((tr) =>
          tr.textContent.startsWith("Total Fine"),
        );
      const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set;
      const laidOut = [];
      const painted = [];
      for (let n = 0; duringBackup ? !has("backup.finish") : n < count; n++) {
        const field = document.querySelectorAll("input[name=weight]")[0];
        const before = totals().textContent;
        const text = String(10 + (n % 40) / 4);
        field.focus();
        const start = now();
        setter.call(field, text === field.value ? `${text}5` : text);
        field.dispatchEvent(new InputEvent("input", { bubbles: true, data: text.at(-1) }));
        await new Promise((resolve, reject) => {
          const check = () => {
            if (totals().textContent !== before) {
              void document.body.offsetHeight;
              laidOut.push(now() - start);
              frame(() => {
                painted.push(now() - start);
                resolve();
              });
            } else if (now() - start > 10_000) reject(new Error("no new totals"));
            else later(check, 0);
          };
          queueMicrotask(check);
        });
        await pause(50);
      }
      return { laidOut, painted };
    },
    { count, duringBackup },
  );
}

/** Presses Save in the preview, timed on the real clock until the cleared editor is drawn. */
async function timedSave(page) {
  await page.getByRole("button", { name: "Preview", exact: true }).click();
  await page.getByRole("dialog").getByRole("button", { name: "Save" }).waitFor();
  return page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const { now, frame } = window.__realClock;
        const cleared = () =>
          [...document.querySelectorAll("h4")].some(
            (h) => h.textContent === "First select a customer",
          );
        const start = now();
        [...document.querySelectorAll(".modal button")]
          .find((b) => b.textContent === "Save")
          .click();
        const check = () => {
          if (cleared()) resolve(now() - start);
          else if (now() - start > 60_000) reject(new Error("Save never cleared the editor"));
          else frame(check);
        };
        frame(check);
      }),
  );
}

/** Starts a restore (replace) and times its parts on the page's clock. */
async function timedRestore(page, open) {
  await takeCalls(page);
  const opened = await page.evaluate(() => performance.now());
  await open();
  const dialog = page.getByRole("dialog", { name: "Restore the whole shop" });
  await dialog.locator("table").waitFor({ timeout: LONGEST_MS });
  const planned = await page.evaluate(() => performance.now());
  await page.evaluate(() =>
    [...document.querySelectorAll(".modal button")]
      .find((b) => b.textContent === "Replace the whole shop")
      .click(),
  );
  const message = page.locator(".alert-success, .alert-danger");
  await message.waitFor({ timeout: LONGEST_MS });
  const done = await page.evaluate(() => performance.now());
  const text = await message.innerText();
  if (!text.startsWith("The whole shop is now")) throw new Error(`the restore failed: ${text}`);
  const backedUp = (await takeCalls(page)).find((c) => c.command === "backup.finish");
  await message.getByLabel("Close").click();
  return { plan: planned - opened, restore: done - backedUp.end };
}

/** Whether the page drops each backup's pieces as it makes them, rather than send them. */
async function dropPieces(page, drop) {
  host.dropPieces = drop;
  await page.evaluate((drop) => {
    window.__fakeHostDropPieces = drop;
  }, drop);
}

const host = await FakeHost.create();
host.compressLater = true;
try {
  await withBrowser(async (context) => {
    await host.install(context);
    await context.addInitScript(() => {
      window.__realClock = {
        now: performance.now.bind(performance),
        frame: requestAnimationFrame.bind(window),
        later: setTimeout.bind(window),
      };
    });
    // a recent backup: none made as the page starts
    await writeListedBackup(
      host,
      new Date(Date.now() - 3_600_000),
      '{"format":"varnello-shop","version":1,"counts":{"Stocks":0,"Customers":0,"Invoices":0},\n' +
        '"Stocks":[\n],\n"Customers":[\n],\n"Invoices":[\n]}\n',
    );
    const page = await newPage(context);
    page.on("crash", () => console.log("the page crashed"));
    page.on("pageerror", (error) => console.log("page error:", error.message));
    // the page's clock runs as usual, and is moved on for each backup
    await page.clock.install();
    await page.goto("/");
    await homeAnswers(page);
    const entry = await seedLedger(page, { customers: CUSTOMERS, invoices: INVOICES });
    await putInChunks(
      page,
      "Stocks",
      Array.from({ length: ITEMS }, (_, i) => ({
        itemName: `Item ${i + 1}`,
        itemQty: 1000,
        id: i + 1,
      })),
    );
    await page.reload({ timeout: LONGEST_MS });
    await homeAnswers(page, { timeout: LONGEST_MS });
    // the summaries of customers seeded round the page are made as it starts
    for (let t = 0; (await countRecords(page, "Summaries")) < CUSTOMERS; t++) {
      if (t > 600) throw new Error("the summaries were not made");
      await new Promise((resolve) => setTimeout(resolve, 500));
    }
    console.log(
      `whole-shop backup and restore: ${CUSTOMERS} customers, ${ITEMS} stock items, ` +
        `${INVOICES} invoices of about ${entry.toFixed(0)} characters (each also in its ` +
        `customer's record), ${RUNS} runs; the stand-in host compresses after the page is done`,
    );

    // the floor, and the backup, while the open invoice waits
    await openInvoice(page, LINES);
    await takeCalls(page);
    const reads = [];
    const backups = [];
    const peaks = [];
    let heapBefore = 0;
    let text = 0;
    /** One automatic backup; a write before it, so that it is due. */
    async function timedBackup(heap) {
      await openInvoice(page, 1);
      const appended = host.appendedBytes;
      await startAutomaticBackup(page);
      const calls = await backupFinished(page);
      const peak = await heap.stop();
      heapBefore = heap.before;
      text = host.appendedBytes - appended;
      const begun = calls.find((c) => c.command === "backup.begin").start;
      return { time: calls.find((c) => c.command === "backup.finish").start - begun, peak };
    }
    await dropPieces(page, true);
    for (let run = 0; run < RUNS; run++) {
      reads.push(await raw(page, "read"));
      const { time, peak } = await timedBackup(await heapWatch(page));
      backups.push(time);
      peaks.push(peak);
    }
    const live = (await timedBackup(await heapWatch(page, true))).peak;
    await dropPieces(page, false);
    const sent = await timedBackup(await heapWatch(page));
    const [listed] = await host.listed();
    const read = median(reads);
    const backup = median(backups);
    line("raw getAll of the three stores (floor)", ms(read));
    line(
      "backup: the page's part, pieces dropped as made",
      ms(backup),
      `${(backup / read).toFixed(2)} x floor (goal <= 1.3) ${verdict(backup <= 1.3 * read)}`,
    );
    line(
      "backup: the pieces sent to the stand-in over HTTP",
      ms(sent.time),
      `${(sent.time / read).toFixed(2)} x floor, for information`,
    );
    line(
      "page's JS heap: before a backup, and its peak during one",
      `${mb(heapBefore)} -> ${mb(Math.max(...peaks, sent.peak))}`,
      `the shop's text is ${mb(text).trim()}`,
    );
    line("page's JS heap: its peak live size during a backup", mb(live));
    line(
      "compressed backup against its text",
      `${mb(listed.size)} of ${mb(text).trim()}`,
      `${((100 * listed.size) / text).toFixed(1)} %`,
    );

    // keystrokes on the open invoice, without a backup and during one
    await openInvoice(page, 1);
    const quiet = await keystrokes(page, 40, false);
    const during = [];
    for (const drop of [true, false]) {
      await dropPieces(page, drop);
      await openInvoice(page, 1);
      const typing = keystrokes(page, 0, true);
      await startAutomaticBackup(page);
      during.push([drop ? "pieces dropped" : "pieces sent", await typing]);
      await backupFinished(page);
    }
    const rows = [["no backup", quiet], ...during];
    for (const [when, times] of rows)
      for (const [what, list] of [
        ["totals laid out", times.laidOut],
        ["next frame", times.painted],
      ])
        line(
          `keystroke, ${when === "no backup" ? when : `during a backup, ${when}`} (${list.length}): ${what}`,
          `median ${ms(median(list))}  worst ${ms(worst(list))}`,
          `goal < 50 ms ${verdict(median(list) < 50 && worst(list) < 50)}`,
        );

    // Save, without a backup and while one runs
    const saves = [];
    const busySaves = [];
    let heldAsBegun = true;
    let savedDuring = 0;
    for (let run = 0; run < Math.min(RUNS, 2); run++) {
      if (run > 0) await openInvoice(page, 2);
      saves.push(await timedSave(page));
      await openInvoice(page, 2);
      const stored = await countRecords(page, "Invoices");
      await startAutomaticBackup(page);
      busySaves.push(await timedSave(page));
      const calls = await page.evaluate(() => window.__fakeHostCalls.map((c) => c.command));
      if (!calls.includes("backup.finish")) savedDuring++;
      await backupFinished(page);
      const [made] = await host.listed();
      heldAsBegun &&= made.counts.Invoices === stored;
    }
    line("Save, no backup: cleared editor shown", `median ${ms(median(saves))}`);
    line(
      `Save during a backup (${savedDuring} of ${busySaves.length} ended before it)`,
      `median ${ms(median(busySaves))}  worst ${ms(worst(busySaves))}`,
      heldAsBegun ? "each backup holds the shop as it began" : "A BACKUP HOLDS A LATER SAVE",
    );

    // restore, against a raw bulk put
    await raw(page, "hold");
    const put = await raw(page, "put");
    await page.goto("/BackUp", { timeout: LONGEST_MS });
    // the page starts again and may back up at once: the restores wait for it
    await page.clock.runFor(3_000);
    await page.waitForFunction(
      () =>
        [...document.querySelectorAll("button")].some(
          (b) => b.textContent === "Back up now" && !b.disabled,
        ),
      undefined,
      { timeout: LONGEST_MS, polling: 200 },
    );
    line("raw bulk put of the three stores' records (floor)", ms(put));
    const [big] = (await host.listed()).filter((b) => b.counts.Invoices > 0);
    const fromList = await timedRestore(page, () =>
      page.getByRole("button", { name: `Restore ${big.name}` }).click(),
    );
    const fromFile = await timedRestore(page, () =>
      page.getByLabel("Restore from a file").setInputFiles(join(host.folder, big.name)),
    );
    for (const [label, times] of [
      ["listed backup", fromList],
      ["chosen file", fromFile],
    ]) {
      line(`restore from the ${label}: reading what it would do`, ms(times.plan));
      line(
        `restore from the ${label}: replacing, once backed up`,
        ms(times.restore),
        `${(times.restore / put).toFixed(2)} x floor (goal <= 1.3) ${verdict(times.restore <= 1.3 * put)}`,
      );
    }
    const counts = [];
    for (const store of ["Stocks", "Customers", "Invoices"])
      counts.push(await countRecords(page, store));
    console.log(`stores after the restores: ${counts.join(", ")}; the backup: ${big.name}`);
  });
} finally {
  await host.remove();
}
