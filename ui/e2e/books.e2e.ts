import { readFile } from "node:fs/promises";
import { describe, expect, it } from "vitest";
import { CustomersScreen } from "./screens/CustomersScreen";
import { useBrowser } from "./support/browser";
import { readStore } from "./support/inventory.mjs";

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
});
