import { mkdtemp, readFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gunzipSync } from "node:zlib";
import { describe, expect, it } from "vitest";
import { BackupScreen } from "./screens/BackupScreen";
import { CustomersScreen } from "./screens/CustomersScreen";
import { useBrowser } from "./support/browser";
import { readStore } from "./support/inventory.mjs";
import { PRINT_FONT } from "./support/printed";

const session = useBrowser();

describe("books a shop can stand behind", () => {
  it("records receipts and payments without a sale, cancels one, and logs every write", async () => {
    const { page } = session;
    const screen = new CustomersScreen(page);
    await screen.open();
    await screen.addCustomer({ name: "Asha", phone: "9001", cashBaki: "500", fineBaki: "2" });
    await expect.poll(async () => (await screen.rows()).length).toBe(1);

    const cash = await screen.newEntry("9001");
    expect(await cash.save({ kind: "Cash received", cash: "200", note: "part payment" })).toMatch(
      /^Entry RC\/\d{2}-\d{2}\/0001$/,
    );
    const slip = await cash.slip();
    expect(slip).toContain("Before Cash");
    expect(slip).toContain("₹ 300.00 Baki");
    // shown as it prints: in the program's font
    expect(await cash.slipFont()).toBe(PRINT_FONT);
    const printed = await cash.print("80 mm slip");
    expect(printed).toMatchObject({ font: PRINT_FONT, fontsLoaded: true });
    expect(printed.html).toContain("@page { size: 80mm");
    expect(printed.pages.join("\n")).toMatch(/RC\/\d{2}-\d{2}\/0001[\s\S]*₹ 300\.00 Baki/);
    await cash.close();

    const metal = await screen.newEntry("9001");
    expect(await metal.save({ kind: "Metal received", weight: "10", tunch: "91.6" })).toMatch(
      /0002$/,
    );
    await metal.close();
    const paid = await screen.newEntry("9001");
    expect(await paid.save({ kind: "Cash paid", cash: "50" })).toMatch(/0003$/);
    await paid.cancel("paid to the wrong customer");

    await expect
      .poll(async () => (await readStore(page, "Customers"))[0])
      .toMatchObject({ cash: { jama: 0, baki: 300 }, fine: { jama: "7.160", baki: 0 } });
    const entries = await readStore(page, "Entries");
    expect(entries.map((e) => [e.kind, e.change, Boolean(e.cancelled)])).toEqual([
      ["cashIn", { fine: "0.000", cash: "200.000" }, false],
      ["metalIn", { fine: "9.160", cash: "0.000" }, false],
      ["cashOut", { fine: "0.000", cash: "-50.000" }, true],
    ]);

    // the statement: each entry its own row with running balances, no adjustment
    const list = await screen.showInvoices("9001");
    await list.statement();
    const statement = page.getByRole("table", { name: "Statement" });
    await expect.poll(() => statement.locator("tbody tr").allInnerTexts()).toHaveLength(6);
    const rows = await statement.locator("tbody tr").allInnerTexts();
    expect(rows.join("\n")).not.toContain("Adjusted");
    expect(rows[4]).toMatch(/Cancelled RC\/\d{2}-\d{2}\/0003: paid to the wrong customer/);
    expect(rows[5]).toMatch(/Closing balance\s+7\.160 Jama\s+₹ 300\.00 Baki/);

    // the day book's totals of the entries: the cancelled one counted apart, summed nowhere
    await page.keyboard.press("Escape");
    await page.locator("nav a", { hasText: "History" }).click();
    await expect
      .poll(() => page.getByLabel("Entry totals").innerText())
      .toBe(
        "Entries: 3 (1 cancelled) · Cash received ₹ 200.00 · Cash paid ₹ 0.00 · " +
          "Fine received 9.160 · Fine given 0.000",
      );

    // the log: newest first, by kind, and as CSV
    await page.goto("/log");
    const log = page.getByRole("table", { name: "Log" });
    await expect
      .poll(() => log.locator("tbody tr td:nth-child(4)").allInnerTexts())
      .toEqual(["cancel", "save", "save", "save", "add"]);
    await page.getByLabel("Kind").selectOption({ label: "Customer" });
    await expect
      .poll(() => log.locator("tbody tr td:nth-child(4)").allInnerTexts())
      .toEqual(["add"]);
    await expect
      .poll(() => page.getByRole("status").first().innerText())
      .toMatch(/sound up to entry/);
    const [download] = await Promise.all([
      page.waitForEvent("download"),
      page.getByRole("button", { name: "Save as CSV" }).click(),
    ]);
    const csv = await readFile((await download.path())!, "utf8");
    const lines = csv.replace(/^\ufeff/, "").split("\r\n");
    expect(lines[0]).toBe("No.,Time,Kind,Action,Store,Key,Record,Reason,Before,After,Digest");
    expect(lines[1]).toMatch(/^1,.*,Customer,add,Customers,1,Asha,,/);
    expect(lines).toHaveLength(3);
    expect(session.errors).toEqual([]);
  });

  it("keeps the numbers, the entries and the log through a whole-shop backup and restore", async () => {
    const { page } = session;
    const customers = new CustomersScreen(page);
    await customers.open();
    await customers.addCustomer({ name: "Asha", phone: "9001", cashBaki: "500" });
    await expect.poll(async () => (await customers.rows()).length).toBe(1);
    const first = await customers.newEntry("9001");
    expect(await first.save({ kind: "Cash received", cash: "200" })).toMatch(/0001$/);
    await first.close();

    const backup = new BackupScreen(page);
    await backup.open();
    const path = await backup.saveShopDownload(await mkdtemp(join(tmpdir(), "varnello-books-")));
    const file = gunzipSync(await readFile(path)).toString("utf8");
    expect(JSON.parse(file).counts).toEqual({
      Stocks: 0,
      Customers: 1,
      Invoices: 0,
      Entries: 1,
      // the receipts' series, and where the log's chain was last checked
      Counters: 2,
      Log: 2,
    });

    // the shop goes on: a second receipt after the backup
    await customers.open();
    const second = await customers.newEntry("9001");
    expect(await second.save({ kind: "Cash received", cash: "50" })).toMatch(/0002$/);
    await second.close();
    const logBefore = await readStore(page, "Log");

    await backup.open();
    const dialog = await backup.restoreShopFile(path);
    expect((await dialog.plan()).at(-1)).toEqual(["Entries", "1", "2", "1", "0"]);
    expect(await dialog.text()).toContain("the edit log keeps every entry it has");
    await dialog.replace();
    expect(await backup.shopMessage()).toMatch(/Receipts and payments without a sale: 1 entry\./);

    // the entries as the backup held them; the log as it was, and the restore naming the file
    expect((await readStore(page, "Entries")).map((e) => e.number)).toEqual([
      expect.stringMatching(/^RC\/\d{2}-\d{2}\/0001$/),
    ]);
    const log = await readStore(page, "Log");
    expect(log.slice(0, -1)).toEqual(logBefore);
    expect(log.at(-1)).toMatchObject({
      kind: "restore",
      after: { file: path.split("/").at(-1), mode: "replace" },
    });

    // a number given is never given again
    await customers.open();
    const third = await customers.newEntry("9001");
    expect(await third.save({ kind: "Cash received", cash: "10" })).toMatch(/0003$/);
    await third.close();

    await page.goto("/log");
    await expect
      .poll(() =>
        page
          .getByRole("table", { name: "Log" })
          .locator("tbody tr td:nth-child(4)")
          .allInnerTexts(),
      )
      .toEqual(["save", "restore", "save", "save", "add"]);
    expect(session.errors).toEqual([]);
  });
});
