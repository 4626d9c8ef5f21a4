import { describe, expect, it } from "vitest";
import { CustomersScreen } from "./screens/CustomersScreen";
import { Navigation } from "./screens/Navigation";
import { BackupScreen } from "./screens/BackupScreen";
import { StocksScreen } from "./screens/StocksScreen";
import { useBrowser } from "./support/browser";
import {
  holdStores,
  putRecords,
  readStore,
  releaseStores,
  type StoreName,
} from "./support/inventory.mjs";
import { invoiceRecord, savedInvoice } from "./support/invoices";
import { STEP_MS, TEST_MS, downloadMs, restoreMs, within } from "./support/waits";

const session = useBrowser();
const NAME_REFUSED = "file name was tempered hence invalid";
/** Stock items in a restore large enough to take a while. */
const MANY = 20_000;
const ONLY_JSON = "Select only JSON files";

const sita = { name: "सीता देवी ज्वैलर्स", p_no: "09001" };
const ravi = { name: "Ravi ₹ Gold", p_no: "9002" };
const customers = [
  {
    customerDetails: sita,
    cash: { jama: "1500.50", baki: 0 },
    fine: { jama: "", baki: 12.5 },
    date: "07/12/2023, 9:05:00 am",
    id: 1,
    invoices: [savedInvoice(sita, "07/12/2023, 9:05:00 am", "पायल ₹")],
  },
  {
    customerDetails: ravi,
    cash: { jama: 0, baki: "125.000" },
    fine: { jama: 0, baki: 0 },
    date: "06/12/2023, 6:00:00 pm",
    id: 2,
  },
  {
    customerDetails: { name: "Meena", p_no: "9003" },
    cash: { jama: 0, baki: 0 },
    fine: { jama: "2.345", baki: 0 },
    date: "05/12/2023, 11:59:59 pm",
    id: 3,
  },
];
const stocks = [
  { itemName: "Ring 22K", itemQty: 3, id: 1 },
  { itemName: "Chain", itemQty: -1, id: 2 },
];

/** Opens the backup page with the stores holding what is given. */
async function openWith(seed: Partial<Record<StoreName, object[]>>) {
  const screen = new BackupScreen(session.page);
  await screen.open();
  for (const [store, records] of Object.entries(seed))
    await putRecords(session.page, store as StoreName, records);
  // written behind the page's back, so read afresh
  await screen.open();
  return screen;
}

describe("backup and restore", () => {
  it("downloads each store as its dated file: compact UTF-8 JSON of every record in key order", async () => {
    await session.page.clock.setFixedTime(new Date(2023, 11, 7, 10, 30));
    const screen = await openWith({
      Customers: [customers[2], customers[0], customers[1]],
      Invoices: [invoiceRecord(savedInvoice(sita, "07/12/2023, 9:05:00 am"), 4)],
    });

    for (const store of ["Customers", "Invoices", "Stocks"] as const) {
      const file = await screen.download(store);
      expect(file.name).toBe(`${store}-ThuDec072023.json`);
      expect(file.text).toBe(JSON.stringify(await readStore(session.page, store)));
    }
    const customersFile = await screen.download("Customers");
    expect(JSON.parse(customersFile.text)).toEqual(customers);
    expect(customersFile.text).toContain("सीता देवी ज्वैलर्स");
    expect((await screen.download("Stocks")).text).toBe("[]");
    expect(await screen.offeredFile("Customers")).toMatch(/^blob:/);
    expect(session.errors).toEqual([]);
  });

  it("leads with the whole-shop backups, the stores one at a time under their own heading", async () => {
    const screen = new BackupScreen(session.page);
    await screen.open();
    expect(await screen.headings()).toEqual([
      "Whole-shop backups",
      "One store at a time",
      "Upload JSON file here",
    ]);
  });

  it("restores a download: changed and deleted records come back under their own ids, newer ones stay", async () => {
    const screen = await openWith({ Customers: customers });
    const file = await screen.download("Customers");

    const register = new CustomersScreen(session.page);
    await register.open();
    await (await register.askToDelete("9002")).delete();
    await register.editCustomer("09001", { name: "Changed", cashJama: "1", reason: "typed wrong" });
    await register.addCustomer({ name: "Newer", phone: "9004" });
    await expect
      .poll(async () => (await register.rows()).map((r) => r[2]))
      .toEqual(["Changed", "Meena", "Newer"]);
    const [newer] = (await readStore(session.page, "Customers")).slice(-1);
    expect(newer.id).toBe(4);

    await screen.open();
    await screen.choose(file.name, file.text);
    // the whole name, which the field itself cuts short
    expect(await screen.chosenName()).toBe(file.name);
    await screen.upload();
    await expect.poll(() => session.alerts).toEqual(["Customer data is added (3 records stored)"]);
    expect(await screen.chosenName()).toBe("");
    expect(await screen.fileField.inputValue()).toBe("");
    // every value back in its form and order, byte for byte, the newer record after them
    expect(JSON.stringify(await readStore(session.page, "Customers"))).toBe(
      `${file.text.slice(0, -1)},${JSON.stringify(newer)}]`,
    );

    await register.open();
    await expect
      .poll(async () => (await register.rows()).map((r) => r.slice(1, 5)))
      .toEqual([
        ["1", sita.name, sita.p_no, "1500.50"],
        ["2", ravi.name, ravi.p_no, "0"],
        ["3", "Meena", "9003", "0"],
        ["4", "Newer", "9004", "0"],
      ]);
  });

  it("sends a file to the store its name begins with, letter case included, and takes only JSON files", async () => {
    const screen = await openWith({});
    const file = JSON.stringify([customers[1]]);
    for (const [name, alert] of [
      ["Customers.json", NAME_REFUSED],
      ["customers-ThuDec072023.json", NAME_REFUSED],
      ["Customers-ThuDec072023 (1).json", "Customer data is added (1 record stored)"],
    ]) {
      session.alerts.length = 0;
      await screen.restore(name, file);
      await expect.poll(() => session.alerts).toEqual([alert]);
      expect(await screen.fileField.inputValue()).toBe("");
    }
    expect(await readStore(session.page, "Customers")).toEqual([customers[1]]);

    session.alerts.length = 0;
    await screen.choose("Customers-ThuDec072023.txt", file);
    await expect.poll(() => session.alerts).toEqual([ONLY_JSON]);
    expect(await screen.fileField.inputValue()).toBe("");
  });

  it("skips a record whose phone another customer has, stores the rest and says error", async () => {
    const screen = await openWith({ Customers: [customers[2]] });
    const copy = { ...customers[1], customerDetails: { name: "Copy", p_no: "9003" }, id: 7 };
    const renamed = { ...customers[2], customerDetails: { name: "Meena Devi", p_no: "9003" } };
    await screen.restore("Customers-x.json", JSON.stringify([copy, customers[1], renamed]));

    await expect.poll(() => session.alerts).toHaveLength(1);
    expect(session.alerts[0]).toMatch(
      /^error: 1 of 3 records were not stored in Customers \(record 1, id 7\)/,
    );
    expect(session.alerts[0]).toContain("Another customer already has the same phone number");
    expect(await readStore(session.page, "Customers")).toEqual([customers[1], renamed]);
  });

  it("adds records without ids under new keys, and takes an empty file as nothing to add", async () => {
    const screen = await openWith({ Stocks: stocks });
    await screen.restore(
      "Stocks-x.json",
      JSON.stringify([
        { itemName: "पायल", itemQty: "4" },
        { itemName: "Kada", itemQty: 2 },
      ]),
    );
    await expect.poll(() => session.alerts).toEqual(["Stocks data is added (2 records stored)"]);
    await screen.restore("Stocks-y.json", "[]");
    await expect
      .poll(() => session.alerts)
      .toEqual([
        "Stocks data is added (2 records stored)",
        "Stocks data is added (0 records stored)",
      ]);
    expect(await readStore(session.page, "Stocks")).toEqual([
      ...stocks,
      { itemName: "पायल", itemQty: "4", id: 3 },
      { itemName: "Kada", itemQty: 2, id: 4 },
    ]);
  });

  it(
    "offers Download straight after a restore only with the store as restored",
    async () => {
      const many = Array.from({ length: MANY }, (_, i) => ({
        itemName: `Item ${i}`,
        itemQty: i,
        id: i + 1,
      }));
      const screen = await openWith({ Stocks: stocks });
      expect(JSON.parse((await screen.download("Stocks")).text)).toEqual(stocks);
      await screen.restore("Stocks-x.json", JSON.stringify(many));
      await expect
        .poll(() => session.alerts, within(restoreMs(MANY), `the restore of ${MANY} items`))
        .toEqual(["Stocks data is added (20,000 records stored)"]);
      const file = await screen.download("Stocks", downloadMs(MANY));
      expect(JSON.parse(file.text)).toEqual(many);
    },
    TEST_MS + restoreMs(MANY) + downloadMs(MANY),
  );

  it("stores records under text, negative and fractional ids, and the screens still list them", async () => {
    const odd = [
      { itemName: "Text key", itemQty: 1, id: "7" },
      { itemName: "Negative key", itemQty: 2, id: -3 },
      { itemName: "Fractional key", itemQty: 3, id: 2.5 },
    ];
    const screen = await openWith({ Stocks: stocks });
    await screen.restore("Stocks-x.json", JSON.stringify(odd));
    await expect.poll(() => session.alerts).toEqual(["Stocks data is added (3 records stored)"]);
    // in key order: numbers first, then texts
    expect(await readStore(session.page, "Stocks")).toEqual([odd[1], ...stocks, odd[2], odd[0]]);
    const page = new StocksScreen(session.page);
    await page.open();
    await expect
      .poll(async () => (await page.rows()).map((row) => row[1]))
      .toEqual(["Negative key", "Ring 22K", "Chain", "Fractional key", "Text key"]);
    // new records are still numbered on from the largest key
    await page.addItem("Nath", "1");
    await expect
      .poll(
        async () =>
          (await readStore(session.page, "Stocks")).find((i) => i.itemName === "Nath")?.id,
      )
      .toBe(3);
  });

  it.each([
    [
      "an Invoices backup renamed to Stocks",
      JSON.stringify([invoiceRecord(savedInvoice(sita, "07/12/2023, 9:05:00 am"), 1)]),
      /^The file Stocks-x\.json does not hold Stocks records: the record 1 .* has no itemName and itemQty/,
    ],
    ["text that is not JSON", '[{"itemName":"Ring",', /^The file Stocks-x\.json is not valid JSON/],
    ["an empty file", "", /^The file Stocks-x\.json is not valid JSON/],
    [
      "a list with null in it",
      JSON.stringify([stocks[0], null]),
      /record 2 .* is null, not a record/,
    ],
    [
      "a list of lists",
      JSON.stringify([[stocks[0]]]),
      /record 1 .* is \[\{"itemName".*, not a record/,
    ],
    [
      "an id after which no new record could be numbered",
      JSON.stringify([{ ...stocks[0], id: 2 ** 53 }]),
      /id 9007199254740992, larger than 999999999999999: after it, Stocks could number no new record/,
    ],
    [
      "a list with a number in it",
      JSON.stringify([stocks[0], 5]),
      /record 2 .* is 5, not a record/,
    ],
    [
      "a record whose id is no key",
      JSON.stringify([stocks[0], { ...stocks[1], id: null }]),
      /id null, which cannot be a record's key/,
    ],
    ["an object instead of a list", JSON.stringify(stocks[0]), /does not hold a list of records/],
  ])("writes nothing from %s, and says why", async (_case, content, why) => {
    const screen = await openWith({ Stocks: stocks });
    await screen.restore("Stocks-x.json", content);
    // text that is not JSON is reported when chosen, and again on "UPLOAD"
    await expect.poll(() => session.alerts.length).toBe(why.source.includes("JSON") ? 2 : 1);
    for (const alert of session.alerts) {
      // a plain sentence first, then on its own line what exactly is wrong
      const [plainly, detail] = alert.split("\n");
      expect(plainly).toMatch(/^This file.*\. Nothing was written\.$/);
      expect(detail).toMatch(why);
    }
    expect(await screen.fileField.inputValue()).toBe("");
    expect(await readStore(session.page, "Stocks")).toEqual(stocks);
  });
});

describe("a restore, which works beside the page", () => {
  const items = Array.from({ length: 3_000 }, (_, i) => ({
    itemName: `Ring ${i} पायल`,
    itemQty: (i % 9) - 2,
    id: i + 1,
  }));
  const file = "Stocks-WedDec162026.json";

  it("tells its step and records done, and Cancel writes nothing", async () => {
    const screen = await openWith({ Stocks: stocks });
    // the store is held by another writer: the restore's write waits for it
    await holdStores(session.page, ["Stocks"]);
    await screen.restore(file, JSON.stringify(items));
    expect(await screen.uploadProgress("Storing")).toContain("Storing the records: 0 of 3,000");
    await screen.cancelUpload();
    await releaseStores(session.page);
    await expect
      .poll(() => session.alerts, within(STEP_MS, "the cancelled restore's message"))
      .toEqual(["The restore was cancelled: nothing was written."]);
    expect(await readStore(session.page, "Stocks")).toEqual(stocks);
    expect(session.errors).toEqual([]);
  });

  it("goes on while the shopkeeper works on another screen, and stores the file whole", async () => {
    const screen = await openWith({ Stocks: stocks });
    await holdStores(session.page, ["Stocks"]);
    await screen.restore(file, JSON.stringify(items));
    await screen.uploadProgress("Storing");
    // a second action, during the write: another screen opens and answers
    const customersScreen = await new Navigation(session.page).goToCustomers();
    await customersScreen.openAddForm();
    expect(session.alerts).toEqual([]);
    await releaseStores(session.page);
    await expect
      .poll(() => session.alerts, within(restoreMs(items.length), "the restore's message"))
      .toEqual(["Stocks data is added (3,000 records stored)"]);
    expect(await readStore(session.page, "Stocks")).toEqual(items);
    expect(session.errors).toEqual([]);
  });

  it("goes on when the screen is left the moment UPLOAD is pressed, the file still being read", async () => {
    await openWith({ Stocks: stocks });
    const backup = new BackupScreen(session.page);
    await backup.uploadAndLeave(file, JSON.stringify(items), "Stocks");
    // a second action: the screen left for answers meanwhile
    await new StocksScreen(session.page).shown();
    await expect
      .poll(() => session.alerts, within(restoreMs(items.length), "the restore's message"))
      .toEqual(["Stocks data is added (3,000 records stored)"]);
    expect(await readStore(session.page, "Stocks")).toEqual(items);
    expect(session.errors).toEqual([]);
  });
});
