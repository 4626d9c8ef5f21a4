// A busy shop's ledger end to end: 20,000 customers, 1,000 stock items and
// 100,000 saved invoices, every screen shown, an invoice written and saved,
// the history filtered by a day, and every store downloaded and restored
// into an emptied profile without a value lost or changed.
import { readFile } from "node:fs/promises";
import { basename } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { CustomerRecord, InvoiceRecord, StockItem } from "../../src/store/records";
import { BackupScreen } from "../screens/BackupScreen";
import { CustomersScreen } from "../screens/CustomersScreen";
import { HistoryScreen } from "../screens/HistoryScreen";
import { HomeScreen } from "../screens/HomeScreen";
import { Navigation } from "../screens/Navigation";
import { tempFolder } from "../support/backupFiles";
import {
  putInChunks,
  readInChunks,
  readRecord,
  storeChunks,
  type StoreName,
} from "../support/inventory.mjs";
import { RecordCheck, recordDifferences } from "../support/sameRecords";
import { phoneOf, shopCustomers, shopInvoices, shopStocks, stockName } from "../support/shop";
import { STEP_TIMEOUT, Timings, untilSaid, useShopBrowser, type Profile } from "./shopBrowser";

const CUSTOMERS = 20_000;
const STOCKS = 1_000;
const INVOICES = 100_000;
const DAYS = 730;
const STORED: Record<StoreName, string> = {
  Stocks: "Stocks data is added",
  Customers: "Customer data is added",
  Invoices: "Invoices data is added",
};
const STORES = Object.keys(STORED) as StoreName[];
const LONG = { timeout: STEP_TIMEOUT };

const { newProfile } = useShopBrowser();
const timings = new Timings("busy shop");
let shop: Profile;
let folder: Awaited<ReturnType<typeof tempFolder>>;

// What the stores were seeded with; then what the first profile holds once
// the invoice is saved, the reference every backup is compared with.
let seeded: { Customers: CustomerRecord[]; Stocks: StockItem[]; Invoices: InvoiceRecord[] };
const held = {} as Record<StoreName, { id: number }[]>;

// The customer the invoice is written for (a Hindi name, saved invoices in
// the record, accounts in text and number forms) and the item taken.
const BUYER = 12_340;
const ITEM = 501;

beforeAll(async () => {
  shop = await newProfile();
  folder = await tempFolder();
});
afterAll(async () => {
  timings.print();
  await folder?.remove();
});

/** Follows a link of the bar with `go`, and times it until `shown` holds on the screen opened. */
function byBar<S>(
  what: string,
  go: (bar: Navigation) => Promise<S>,
  shown: (screen: S) => Promise<unknown>,
): Promise<S> {
  return timings.time(what, async () => {
    const screen = await go(new Navigation(shop.page));
    await shown(screen);
    return screen;
  });
}

/** A history row as the page shows it: [S. No., name, phone, date]. */
function historyRow(record: InvoiceRecord, number: number): string[] {
  const { invoice, date } = record.Invoice;
  return [String(number), invoice.customerDetails.name!, invoice.customerDetails.p_no!, date];
}

describe("a busy shop's ledger", () => {
  it("seeds 20,000 customers, 1,000 items and 100,000 invoices, and shows them on every screen", async () => {
    const { page } = shop;
    seeded = {
      Customers: shopCustomers(CUSTOMERS),
      Stocks: shopStocks(STOCKS),
      Invoices: shopInvoices(INVOICES, DAYS, CUSTOMERS),
    };
    const home = new HomeScreen(page);
    await home.open();
    for (const store of STORES)
      await timings.time(`seeding ${seeded[store].length} ${store}`, () =>
        putInChunks(page, store, seeded[store]),
      );

    // written behind the page's back: start it again
    await timings.time("home: page started, its buttons shown", () => home.open());

    const customers = await byBar(
      "customers: first rows shown",
      (bar) => bar.goToCustomers(),
      (screen) => screen.firstRow.waitFor(),
    );
    expect((await customers.rows())[0].slice(0, 4)).toEqual([
      "1",
      "1",
      seeded.Customers[0].customerDetails.name,
      phoneOf(0),
    ]);
    const buyer = seeded.Customers[BUYER];
    await timings.time("customers: search by phone, the one customer shown", async () => {
      await customers.search(phoneOf(BUYER));
      await expect
        .poll(() => customers.rows(), LONG)
        .toEqual([
          [
            "1",
            String(BUYER + 1),
            buyer.customerDetails.name,
            phoneOf(BUYER),
            ...[buyer.cash.jama, buyer.cash.baki, buyer.fine.jama, buyer.fine.baki].map(String),
            buyer.date,
          ],
        ]);
    });
    await timings.time("customers: the customer's invoice list shown", async () => {
      const list = await customers.showInvoices(phoneOf(BUYER));
      expect(await list.rows()).toEqual(
        buyer.invoices!.map((entry, i) => [String(i + 1), entry.date]),
      );
    });
    await page.keyboard.press("Escape");
    await customers.invoiceList.closed();

    const stocks = await byBar(
      "stocks: all 1,000 rows shown",
      (bar) => bar.goToStocks(),
      (stocks) => expect.poll(async () => (await stocks.rows()).length, LONG).toBe(STOCKS),
    );
    const stockRows = await stocks.rows();
    expect([stockRows[0], stockRows[7], stockRows[STOCKS - 1]]).toEqual([
      ["1", stockName(0), "0"],
      ["8", stockName(7), "7"],
      [String(STOCKS), stockName(STOCKS - 1), "40"],
    ]);

    await byBar(
      "invoice: shown, asking for a customer",
      (bar) => bar.goToInvoice(),
      (invoice) => invoice.noCustomerBox.waitFor(),
    );

    const newest = historyRow(seeded.Invoices[INVOICES - 1], 1);
    const history = await byBar(
      "history: first rows shown, the newest first",
      (bar) => bar.goToHistory(),
      (history) => expect.poll(async () => (await history.rows())[0], LONG).toEqual(newest),
    );
    await timings.time("history: the whole list read", () =>
      history.wholeListRead(INVOICES, STEP_TIMEOUT),
    );

    await byBar(
      "backup: every Download ready",
      (bar) => bar.goToBackup(),
      async (backup) => {
        for (const store of STORES) await backup.downloadReady(store);
      },
    );
    expect(shop.errors).toEqual([]);
  });

  it("writes an invoice for a customer found by phone, and Save stores it in the record, the history and the stock", async () => {
    const { page } = shop;
    const customers = new CustomersScreen(page);
    await customers.open();
    await customers.search(phoneOf(BUYER));
    await expect.poll(async () => (await customers.rows()).length, LONG).toBe(1);
    const screen = await customers.makeInvoice(phoneOf(BUYER));
    await timings.time("invoice: the picker's 1,000 rows shown", () =>
      expect.poll(async () => (await screen.stockRows()).length, LONG).toBe(STOCKS),
    );
    const item = seeded.Stocks[ITEM];
    await timings.time("invoice: 2 typed in the item's row of the picker", () =>
      screen.quantityField(item.itemName).fill("2"),
    );
    await timings.time("invoice: its Add pressed, until the line is shown", async () => {
      await screen.pressAdd(item.itemName);
      await expect.poll(() => screen.lines(), LONG).toHaveLength(1);
    });
    await screen.enter(1, { weight: "10.5", panni: "0.25", tunch: "91.6", laborRate: "450" });
    await screen.pay({ fine: "1", bhaw: "6200", cash: "500" });
    // the preview opens, or the page says why not
    await screen.previewButton.click();
    await expect
      .poll(async () => shop.alerts.length > 0 || (await screen.preview.isOpen()), LONG)
      .toBe(true);
    expect(shop.alerts).toEqual([]);
    await timings.time("invoice: Save pressed, until the next invoice can be written", async () => {
      await screen.preview.save();
      await screen.noCustomerBox.waitFor();
    });

    const saved = await readRecord<InvoiceRecord>(page, "Invoices", INVOICES + 1);
    expect(saved).toBeDefined();
    const entry = saved!.Invoice;
    const before = seeded.Customers[BUYER];
    expect(entry.invoice.customerDetails).toStrictEqual(before.customerDetails);
    // the accounts it started from, in the forms they were stored in
    expect([entry.invoice.pCash, entry.invoice.pFine]).toStrictEqual([before.cash, before.fine]);
    expect(entry.invoice.purchaces).toStrictEqual([
      {
        id: ITEM + 1,
        name: item.itemName,
        addedQty: 2,
        wt: 10.5,
        panni: 0.25,
        net_wt: "10.000",
        tunch: 91.6,
        fine: "9.160",
        laborRate: 450,
        laborCharge: "4.725",
      },
    ]);
    expect([entry.invoice.payFine, entry.invoice.bhaw, entry.invoice.payCash]).toEqual([
      1, 6200, 500,
    ]);
    const after = await readRecord<CustomerRecord>(page, "Customers", BUYER + 1);
    expect(after).toStrictEqual({
      ...before,
      cash: entry.invoice.nCash,
      fine: entry.invoice.nFine,
      date: entry.date,
      invoices: [...before.invoices!, entry],
    });
    const stock = await readRecord<StockItem>(page, "Stocks", ITEM + 1);
    expect(stock).toStrictEqual({ ...item, itemQty: item.itemQty - 2 });

    await byBar(
      "history: the saved invoice shown first",
      (bar) => bar.goToHistory(),
      (history) =>
        expect.poll(async () => (await history.rows())[0], LONG).toEqual(historyRow(saved!, 1)),
    );

    // nothing else was changed
    held.Customers = seeded.Customers.map((c, i) => (i === BUYER ? after! : c));
    held.Stocks = seeded.Stocks.map((s, i) => (i === ITEM ? stock! : s));
    held.Invoices = [...seeded.Invoices, saved!];
    for (const store of STORES) {
      const stored = await timings.time(`reading back ${store}`, () => readInChunks(page, store));
      expect(recordDifferences(stored, held[store])).toEqual([]);
    }
    expect(shop.errors).toEqual([]);
  });

  it("filters the history by a day: exactly that day's invoices, the last saved first", async () => {
    const { page } = shop;
    const history = new HistoryScreen(page);
    await history.open();
    const day = seeded.Invoices[55_555].Invoice.date.split(",", 1)[0];
    const [dd, mm, yyyy] = day.split("/");
    const onDay = (held.Invoices as InvoiceRecord[])
      .filter((record) => record.Invoice.date.startsWith(`${day},`))
      .reverse()
      .map((record, i) => historyRow(record, i + 1));
    expect(onDay.length).toBeGreaterThan(100);

    // the filter runs over the whole list: time it once the list has been read
    await timings.time("history: page opened, the whole list read", () =>
      history.wholeListRead(INVOICES, STEP_TIMEOUT),
    );
    await timings.time(
      `history: filter by ${day} (${onDay.length} invoices), rows shown`,
      async () => {
        await history.filter(`${yyyy}-${mm}-${dd}`);
        await expect.poll(async () => (await history.rows())[0], LONG).toEqual(onDay[0]);
      },
    );
    expect(await history.allRows()).toEqual(onDay);

    await history.clear();
    await expect
      .poll(async () => (await history.rows())[0], LONG)
      .toEqual(historyRow(held.Invoices.at(-1) as InvoiceRecord, 1));
    expect(shop.errors).toEqual([]);
  });

  it("downloads every store and restores each file into an emptied profile, every record unchanged", async () => {
    const backup = new BackupScreen(shop.page);
    await backup.open();
    const files = {} as Record<StoreName, string>;
    for (const store of STORES) {
      files[store] = await timings.time(`download ${store}: Download clicked, file saved`, () =>
        backup.saveDownload(store, folder.path),
      );
      expect(basename(files[store])).toMatch(
        new RegExp(`^${store}-[A-Z][a-z]{2}[A-Z][a-z]{2}\\d{6}\\.json$`),
      );
      // the file itself holds the store as it was
      const parsed = JSON.parse(await readFile(files[store], "utf8")) as unknown[];
      expect(recordDifferences(parsed, held[store])).toEqual([]);
    }
    expect(shop.errors).toEqual([]);
    await shop.close();

    for (const store of STORES) {
      const emptied = await newProfile();
      const screen = new BackupScreen(emptied.page);
      await screen.open();
      await timings.time(
        `restore ${store}: file chosen and UPLOAD, until its message`,
        async () => {
          await screen.chooseFile(files[store]);
          await screen.upload();
          await untilSaid(emptied);
        },
      );
      expect(emptied.errors).toEqual([]);
      expect(emptied.alerts).toEqual([
        `${STORED[store]} (${held[store].length.toLocaleString("en-IN")} records stored)`,
      ]);
      const check = new RecordCheck(held[store]);
      for await (const chunk of storeChunks(emptied.page, store)) check.add(chunk);
      expect(check.result()).toEqual([]);
      await emptied.close();
    }
  });
});
