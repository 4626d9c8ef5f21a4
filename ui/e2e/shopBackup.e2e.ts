import { mkdtemp, readFile, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gunzipSync, gzipSync } from "node:zlib";
import { afterEach, describe, expect, it } from "vitest";
import { BackupScreen } from "./screens/BackupScreen";
import { CustomersScreen } from "./screens/CustomersScreen";
import { HomeScreen } from "./screens/HomeScreen";
import { Navigation } from "./screens/Navigation";
import { StocksScreen } from "./screens/StocksScreen";
import { UndoNotice } from "./screens/UndoNotice";
import { useBrowser } from "./support/browser";
import { FakeHost, writeListedBackup } from "./support/fakeHost.mjs";
import {
  holdStores,
  putRecords,
  readRecord,
  readStore,
  releaseStores,
  type StoreName,
} from "./support/inventory.mjs";
import { invoiceRecord, savedInvoice } from "./support/invoices";
import { shopCustomers, shopInvoice } from "./support/shop";
import type { CustomerRecord } from "../src/store/records";
import { restoreMs, within } from "./support/waits";

const session = useBrowser();
const ONE_DAY = { count: 2, days: 1, customers: 3 };
const STORES: StoreName[] = ["Stocks", "Customers", "Invoices"];
type Shop = Record<StoreName, object[]>;

const SHOP: Shop = {
  Stocks: [
    { itemName: "Ring 22K", itemQty: 3, id: 1 },
    { itemName: "पायल", itemQty: -1, id: 2 },
    { itemName: "Text key", itemQty: "4", id: "7" },
  ],
  // their accounts in every form the program stores, the first with a saved invoice
  Customers: shopCustomers(3),
  Invoices: [shopInvoice(0, ONE_DAY), { ...shopInvoice(1, ONE_DAY), id: 4 }],
};
const [sita, ravi, asha] = SHOP.Customers.map(
  (customer) => (customer as CustomerRecord).customerDetails,
);

let host: FakeHost | undefined;
afterEach(async () => {
  await host?.remove();
  host = undefined;
});

/**
 * The program's host for this test. Unless `quiet` is false, its folder
 * holds a good backup an hour old, so that no automatic backup is made as
 * the page starts.
 */
async function withHost(quiet = true): Promise<FakeHost> {
  host = await FakeHost.create();
  await host.install(session.context);
  if (quiet) await writeListedBackup(host, new Date(Date.now() - 3_600_000), shopText(emptyShop()));
  return host;
}

const emptyShop = (): Shop => ({ Stocks: [], Customers: [], Invoices: [] });

/** A whole-shop file's text, written here as the contract writes it. */
function shopText(shop: Shop, counts = shop): string {
  const header = {
    format: "varnello-shop",
    version: 1,
    program: "1.0.2",
    made: "2026-12-16T06:30:00.000Z",
    counts: Object.fromEntries(STORES.map((store) => [store, counts[store].length])),
    settings: {},
  };
  const lists = STORES.map((store) => {
    const lines = shop[store].map((record) => JSON.stringify(record)).join(",\n");
    return `"${store}":[\n${lines}${lines ? "\n" : ""}]`;
  });
  return `${JSON.stringify(header).slice(0, -1)},\n${lists.join(",\n")}}\n`;
}

/** Opens the backup page with the stores holding `shop`. */
async function openWith(shop: Partial<Shop>): Promise<BackupScreen> {
  const screen = new BackupScreen(session.page);
  await screen.open();
  for (const [store, records] of Object.entries(shop))
    await putRecords(session.page, store as StoreName, records);
  // written behind the page's back, so read afresh
  await screen.open();
  return screen;
}

async function stores(): Promise<Record<StoreName, string>> {
  const read = {} as Record<StoreName, string>;
  for (const store of STORES) read[store] = JSON.stringify(await readStore(session.page, store));
  return read;
}

const exactly = (shop: Shop) =>
  Object.fromEntries(STORES.map((store) => [store, JSON.stringify(shop[store])]));

/** A file of the given text, gzip-compressed, in a folder of its own; gives its path. */
async function gzipFile(name: string, text: string): Promise<string> {
  const path = join(await mkdtemp(join(tmpdir(), "varnello-shop-")), name);
  await writeFile(path, gzipSync(text));
  return path;
}

/** Each store's list as the file holds it, the lines between its opening and closing. */
function listText(file: string, store: StoreName): string {
  const lines = file.split("\n");
  const from = lines.indexOf(`"${store}":[`);
  const to = lines.findIndex((line, i) => i > from && /^\](,|\})$/.test(line));
  return `[${lines.slice(from + 1, to).join("")}]`;
}

describe("whole-shop backups in the program's window", () => {
  it("backs the shop up into the folder and restores it record for record, after backing up first", async () => {
    const fake = await withHost();
    fake.shop = { name: "Asha Jewellers", layout: "a5" };
    const screen = await openWith(SHOP);
    await screen.backUpNow();
    const said = await screen.shopMessage();
    const [made] = await fake.listed();
    expect(said).toBe(
      `Backed up into ${made.name} (${made.size} bytes): 3 stock items, 3 customers and 2 invoices.`,
    );
    expect(made).toMatchObject({ good: true, counts: { Stocks: 3, Customers: 3, Invoices: 2 } });
    expect(fake.reasons).toEqual(["manual"]);

    // the file: the header, then every record exactly as stored, in key order
    const file = gunzipSync(await readFile(join(fake.folder, made.name))).toString("utf8");
    const { format, version, program, counts, settings } = JSON.parse(file);
    expect({ format, version, program, counts, settings }).toEqual({
      format: "varnello-shop",
      version: 1,
      program: "1.0.2",
      // the books after the three stores: none written here
      counts: { Stocks: 3, Customers: 3, Invoices: 2, Entries: 0, Counters: 0, Log: 0 },
      settings: fake.shop,
    });
    const stored = await stores();
    for (const store of STORES) {
      expect(listText(file, store)).toBe(stored[store]);
      // and a store's own Download writes the same
      expect((await screen.download(store)).text).toBe(stored[store]);
    }
    expect(stored).toEqual(exactly(SHOP));

    // the shop changes; the backup brings it back exactly, its settings too
    fake.shop = { name: "Renamed", layout: "receipt" };
    await putRecords(session.page, "Stocks", [{ itemName: "New", itemQty: 1, id: 9 }]);
    await putRecords(session.page, "Customers", [
      { ...SHOP.Customers[1], cash: { jama: 1, baki: 1 } },
    ]);
    await screen.open();
    const dialog = await screen.restoreListed(made.name);
    expect(await dialog.plan()).toEqual([
      ["Stocks", "3", "4", "3", "0"],
      ["Customers", "3", "3", "3", "0"],
      ["Invoices", "2", "2", "2", "0"],
      ["Entries", "0", "0", "0", "0"],
    ]);
    expect(await dialog.text()).toContain("the 1 records it does not hold are removed");
    await dialog.replace();
    const restored = await screen.shopMessage();
    const [before] = await fake.listed();
    expect(restored).toBe(
      `The whole shop is now the backup ${made.name}: 3 stock items, 3 customers and 2 invoices. ` +
        `The shop's settings are the backup's. ` +
        `The shop as it was before is kept in the backup ${before.name}.`,
    );
    expect(fake.shop).toMatchObject({ name: "Asha Jewellers", layout: "a5" });
    expect(before.counts).toMatchObject({ Stocks: 4, Customers: 3, Invoices: 2 });
    expect(fake.reasons).toEqual(["manual", "before-restore"]);
    expect(await stores()).toEqual(exactly(SHOP));
    expect(Math.max(...fake.pieces)).toBeLessThanOrEqual(1 << 20);

    // the register lists the restored customers
    const register = new CustomersScreen(session.page);
    await register.open();
    await expect
      .poll(async () => (await register.rows()).map((row) => row[2]))
      .toEqual([sita.name, ravi.name, asha.name]);
    expect(session.errors).toEqual([]);
  });

  it("merges a chosen backup by id, and a refused record leaves all three stores as they were", async () => {
    await withHost();
    const screen = await openWith(SHOP);
    const before = await stores();

    const changed: Shop = {
      Stocks: [{ itemName: "Ring 24K", itemQty: 9, id: 1 }],
      Customers: [
        { ...SHOP.Customers[1], cash: { jama: 0, baki: "99.000" } },
        { customerDetails: { name: "Copy", p_no: sita.p_no }, id: 9 },
      ],
      Invoices: [invoiceRecord(savedInvoice(ravi, "09/12/2023, 1:00:00 pm"), 8)],
    };
    const refusing = await gzipFile("varnello-refused.json.gz", shopText(changed));
    let dialog = await screen.restoreShopFile(refusing);
    expect(await dialog.plan()).toEqual([
      ["Stocks", "1", "3", "1", "0"],
      ["Customers", "2", "3", "1", "1"],
      ["Invoices", "1", "2", "0", "1"],
      ["Entries", "0", "0", "0", "0"],
    ]);
    await dialog.merge();
    expect(await screen.shopMessage()).toMatch(
      /^Customers refused the record 2 of its list \(id 9\)\. Another customer already has the same phone number \(ConstraintError.*\)\. Nothing was restored: the shop is as it was\.$/,
    );
    expect(await stores()).toEqual(before);

    await screen.dismissShopMessage();
    changed.Customers.pop();
    dialog = await screen.restoreShopFile(
      await gzipFile("varnello-good.json.gz", shopText(changed)),
    );
    await dialog.merge();
    expect(await screen.shopMessage()).toMatch(
      /^The backup varnello-good\.json\.gz is merged into the shop: 1 stock item, 1 customer and 1 invoice put under their ids\. The shop as it was before is kept in the backup varnello-.*\.json\.gz\.$/,
    );
    expect(await stores()).toEqual(
      exactly({
        Stocks: [changed.Stocks[0], ...SHOP.Stocks.slice(1)],
        Customers: [SHOP.Customers[0], changed.Customers[0], SHOP.Customers[2]],
        Invoices: [...SHOP.Invoices, changed.Invoices[0]],
      }),
    );
  });

  it("refuses a file that is not a whole backup before anything is written", async () => {
    await withHost();
    const screen = await openWith(SHOP);
    const before = await stores();
    const cut = shopText(SHOP).split("\n").slice(0, 7).join("\n");
    const dialog = await screen.restoreShopFile(await gzipFile("varnello-cut.json.gz", cut));
    expect(await dialog.refusal()).toMatch(/at line 7, the file ends inside Customers/);
    await dialog.cancel();
    const plain = await gzipFile("Stocks-ThuDec072023.json", JSON.stringify(SHOP.Stocks));
    await screen.restoreShopFile(plain);
    expect(await dialog.refusal()).toMatch(/at line 1, there is no varnello shop header/);
    await dialog.cancel();
    expect(await stores()).toEqual(before);
  });

  it("restores nothing, the stores' own uploads included, when the backup before it fails", async () => {
    const fake = await withHost();
    const screen = await openWith(SHOP);
    const before = await stores();
    fake.refuseBegin = "the backup folder /media/usb/varnello is not there";

    const dialog = await screen.restoreShopFile(
      await gzipFile("varnello-x.json.gz", shopText(emptyShop())),
    );
    await dialog.replace();
    expect(await screen.shopMessage()).toBe(
      "Nothing was restored: the backup of the shop as it is, made before every restore, could " +
        "not be written (the backup folder /media/usb/varnello is not there). Try again, or " +
        "choose another backup folder.",
    );
    await screen.restore("Stocks-x.json", JSON.stringify([{ itemName: "X", itemQty: 1, id: 1 }]));
    await expect.poll(() => session.alerts).toHaveLength(1);
    expect(session.alerts[0]).toMatch(/^Nothing was restored: the backup of the shop as it is/);
    expect(await stores()).toEqual(before);
    expect(await screen.lastFailure()).toMatch(
      /^The last backup, at .*, failed: the backup folder \/media\/usb\/varnello is not there$/,
    );
    const home = await new Navigation(session.page).goToHome();
    await expect
      .poll(() => home.backupWarning())
      .toBe(
        "The last backup failed: the backup folder /media/usb/varnello is not there. " +
          "Choose another backup folder on the Backup page.",
      );
  });

  it("backs the shop up first before a store's own upload, and names that backup", async () => {
    const fake = await withHost();
    const screen = await openWith({ Stocks: SHOP.Stocks });
    await screen.restore("Stocks-x.json", JSON.stringify([{ itemName: "X", itemQty: 1, id: 1 }]));
    await expect.poll(() => session.alerts).toEqual(["Stocks data is added (1 record stored)"]);
    expect(fake.reasons).toEqual(["before-restore"]);
    const [before] = await fake.listed();
    expect(before.counts.Stocks).toBe(3);
    expect(await screen.shopText()).toContain(
      `Before the last restore, the shop was backed up into ${before.name}.`,
    );
  });

  it("lists the backups and keeps the folder the shopkeeper chooses", async () => {
    const fake = await withHost();
    const screen = await openWith({});
    expect(await screen.folder()).toBe(fake.defaultFolder);
    expect(await screen.shopText()).toContain("(the default)");
    await expect
      .poll(() => screen.backups())
      .toEqual([[expect.any(String), expect.stringMatching(/bytes$/), "0", "0", "0", "good"]]);

    fake.chosenFolder = await mkdtemp(join(tmpdir(), "varnello-usb-"));
    await screen.changeFolder();
    await expect.poll(() => screen.folder()).toBe(fake.chosenFolder);
    await expect
      .poll(() => screen.shopText())
      .toContain("There is no backup in the backup folder yet.");
    await screen.useDefaultFolder();
    await expect.poll(() => screen.folder()).toBe(fake.defaultFolder);
  });
});

describe("automatic backups", () => {
  it("makes one soon after the first screen is shown when there is none", async () => {
    const fake = await withHost(false);
    const home = new HomeScreen(session.page);
    await home.open();
    await expect
      .poll(() => fake.reasons, within(10_000, "the automatic backup at start"))
      .toEqual(["automatic"]);
    await expect.poll(async () => (await fake.listed()).length).toBe(1);
  });

  it("makes none at start after a recent one; then one every four hours the shop was written in", async () => {
    const fake = await withHost();
    await session.page.clock.install();
    const stocks = new StocksScreen(session.page);
    await stocks.open();
    const looks = () => fake.calls.filter((call) => call === "backup.state").length;
    // the first look, two seconds after the first screen
    await session.page.clock.runFor(3_000);
    await expect.poll(looks).toBeGreaterThan(0);
    expect(fake.reasons).toEqual([]);

    // four hours after the last: whether the shop was written since, the page cannot know
    await session.page.clock.fastForward("03:01:00");
    await expect
      .poll(() => fake.reasons, within(10_000, "the automatic backup four hours on"))
      .toEqual(["automatic"]);
    await expect.poll(() => fake.last?.ok).toBe(true);

    // four hours more, nothing written: none
    const looked = looks();
    await session.page.clock.fastForward("04:01:00");
    await expect.poll(looks).toBeGreaterThan(looked);
    expect(fake.reasons).toEqual(["automatic"]);

    await stocks.addItem("Kada", "2");
    await expect.poll(async () => (await stocks.rows()).length).toBe(1);
    await session.page.clock.fastForward("04:01:00");
    await expect
      .poll(() => fake.reasons, within(10_000, "the automatic backup after a write"))
      .toEqual(["automatic", "automatic"]);
  });

  it("warns on the home screen when the last good backup is over three days old", async () => {
    const fake = await withHost(false);
    await writeListedBackup(fake, new Date(Date.now() - 4 * 86_400_000), shopText(emptyShop()));
    // no automatic backup yet: the page's clock stands still
    await session.page.clock.install();
    await session.page.clock.pauseAt(Date.now() + 1_000);
    const home = new HomeScreen(session.page);
    await session.page.goto("/");
    // the page's code starts after the first frames have been painted: a
    // second of them, far short of the first look for a due backup
    await session.page.clock.runFor(1_000);
    await home.shown();
    await expect.poll(() => home.backupWarning()).toMatch(/The last good backup is 4 days old/);
  });
});

describe("whole-shop backups in a plain browser", () => {
  it("downloads the shop as one file, and restores it by replacing the shop", async () => {
    const screen = await openWith(SHOP);
    expect(await screen.shopText()).toContain(
      "Automatic backups, the backup folder and its list of backups need the program's window.",
    );
    const folder = await mkdtemp(join(tmpdir(), "varnello-download-"));
    const path = await screen.saveShopDownload(folder);
    expect(path).toMatch(/varnello-\d{4}-\d\d-\d\d-\d{6}\.json\.gz$/);
    const file = gunzipSync(await readFile(path)).toString("utf8");
    expect(JSON.parse(file).counts).toEqual({
      Stocks: 3,
      Customers: 3,
      Invoices: 2,
      Entries: 0,
      Counters: 0,
      Log: 0,
    });
    for (const store of STORES) expect(listText(file, store)).toBe(JSON.stringify(SHOP[store]));

    await putRecords(session.page, "Invoices", [invoiceRecord(savedInvoice(ravi, "x"), 9)]);
    await putRecords(session.page, "Stocks", [{ itemName: "Changed", itemQty: 0, id: 1 }]);
    const dialog = await screen.restoreShopFile(path);
    expect(await dialog.plan()).toEqual([
      ["Stocks", "3", "3", "3", "0"],
      ["Customers", "3", "3", "3", "0"],
      ["Invoices", "2", "3", "2", "0"],
      ["Entries", "0", "0", "0", "0"],
    ]);
    expect(await dialog.text()).toContain("No backup of the shop as it is can be made first here");
    await dialog.replace();
    expect(await screen.shopMessage()).toBe(
      `The whole shop is now the backup ${path.split("/").at(-1)}: 3 stock items, 3 customers and 2 invoices. ` +
        "The shop's settings are the backup's.",
    );
    expect(await stores()).toEqual(exactly(SHOP));
  });
});

describe("a whole-shop restore, which works beside the page", () => {
  it("reads thousands of records as before, tells its step, and Cancel leaves the shop as it was", async () => {
    const screen = await openWith(SHOP);
    const many: Shop = {
      ...SHOP,
      Stocks: Array.from({ length: 4_000 }, (_, i) => ({
        itemName: `Ring ${i}`,
        itemQty: i,
        id: i + 1,
      })),
    };
    const path = await gzipFile("varnello-2026-12-16-120000.json.gz", shopText(many));
    const dialog = await screen.restoreShopFile(path);
    expect(await dialog.plan()).toEqual([
      ["Stocks", "4000", "3", "2", "3998"],
      ["Customers", "3", "3", "3", "0"],
      ["Invoices", "2", "2", "2", "0"],
      ["Entries", "0", "0", "0", "0"],
    ]);
    // another writer holds the shop: the restore's one transaction waits for it
    await holdStores(session.page, ["Stocks"]);
    await dialog.replace();
    // the step is named at once; its count follows once the worker has read the header
    expect(await screen.shopProgress("Restoring the shop: 0 of 4,005")).toContain(
      "Restoring the shop: 0 of 4,005",
    );
    await screen.cancelShopRestore();
    await releaseStores(session.page);
    expect(await screen.shopMessage()).toBe("The restore was cancelled: nothing was written.");
    expect(await stores()).toEqual(exactly(SHOP));

    await screen.dismissShopMessage();
    await (await screen.restoreShopFile(path)).replace();
    expect(await screen.shopMessage(restoreMs(4_005))).toContain(
      "The whole shop is now the backup varnello-2026-12-16-120000.json.gz: 4,000 stock items, 3 customers and 2 invoices.",
    );
    expect(await stores()).toEqual(exactly(many));
    expect(session.errors).toEqual([]);
  });
});

describe("undo of a delete", () => {
  it("puts a deleted customer back whole, and Save still writes into its record", async () => {
    await session.page.clock.install();
    await openWith({ Customers: SHOP.Customers });
    const register = new CustomersScreen(session.page);
    await register.open();
    const invoice = await register.makeInvoice(sita.p_no);

    await new Navigation(session.page).goToCustomers();
    await (await register.askToDelete(sita.p_no)).delete();
    const notice = new UndoNotice(session.page, `${sita.name} deleted`);
    await notice.shown();
    expect(await readRecord(session.page, "Customers", 1)).toBeUndefined();
    await notice.undo();
    await expect
      .poll(async () => JSON.stringify(await readRecord(session.page, "Customers", 1)))
      .toBe(JSON.stringify(SHOP.Customers[0]));
    await expect.poll(async () => (await register.rows()).length).toBe(3);

    // the notice goes after ten seconds, its undo with it
    await (await register.askToDelete(asha.p_no)).delete();
    const gone = new UndoNotice(session.page, `${asha.name} deleted`);
    await gone.shown();
    await session.page.clock.runFor(9_000);
    expect(await gone.isShown()).toBe(true);
    await session.page.clock.runFor(1_500);
    await gone.gone();

    await new Navigation(session.page).goToInvoice();
    await invoice.openPreview();
    await invoice.preview.save();
    await expect
      .poll(async () => (await readRecord(session.page, "Customers", 1))?.invoices)
      .toHaveLength(2);
  });

  it("puts a deleted stock item back under its own id", async () => {
    await openWith({ Stocks: SHOP.Stocks });
    const stocks = new StocksScreen(session.page);
    await stocks.open();
    await stocks.deleteItem(2);
    await expect.poll(async () => (await stocks.rows()).length).toBe(2);
    await new UndoNotice(session.page, "पायल deleted").undo();
    await expect
      .poll(async () => (await stocks.rows()).map((row) => row[1]))
      .toEqual(["Ring 22K", "पायल", "Text key"]);
    expect(await readStore(session.page, "Stocks")).toEqual(SHOP.Stocks);
  });
});
