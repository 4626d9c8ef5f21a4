// Numbers of extreme size typed into the forms: each gets a clear message,
// nothing typed before is lost, and no figure turns into exponent notation
// or Infinity in a saved record.
import { describe, expect, it } from "vitest";
import { CustomersScreen } from "./screens/CustomersScreen";
import { InvoiceScreen } from "./screens/InvoiceScreen";
import { StocksScreen } from "./screens/StocksScreen";
import { useBrowser } from "./support/browser";
import { putRecords, readStore } from "./support/inventory.mjs";

const session = useBrowser();
const NO_NUMBER = "This is no number the ledger can keep: it is too large or unfinished.";
const HUGE = "9".repeat(500);

/** A stocked shop with one customer chosen for a new invoice. */
async function startInvoice(): Promise<InvoiceScreen> {
  const customers = new CustomersScreen(session.page);
  await customers.open();
  await putRecords(session.page, "Stocks", [{ itemName: "Ring", itemQty: 5, id: 1 }]);
  await customers.open();
  await customers.addCustomer({ name: "Asha", phone: "111" });
  const screen = await customers.makeInvoice("111");
  await expect.poll(() => screen.stockRows()).toHaveLength(1);
  return screen;
}

describe("numbers of extreme size", () => {
  it("keeps the customer form open while a field holds no number, then stores what was typed", async () => {
    const screen = new CustomersScreen(session.page);
    await screen.open();
    const form = await screen.openAddForm();
    await form.fill({ name: "Asha", phone: "111", cashJama: "1e21", fineJama: "0.0000001" });
    await form.fill({ fineBaki: HUGE });
    await form.fill({ cashBaki: "25" });
    await expect.poll(() => form.countText(NO_NUMBER)).toBe(1);
    await form.submit();
    expect(await form.isOpen()).toBe(true);
    expect(await readStore(session.page, "Customers")).toEqual([]);

    await form.fill({ fineBaki: "" });
    await form.fill({ fineBaki: "2" });
    expect(await form.countText(NO_NUMBER)).toBe(0);
    await form.submitAndClose();
    const [stored] = await readStore(session.page, "Customers");
    // typed amounts are kept as typed
    expect(stored).toMatchObject({
      customerDetails: { name: "Asha", p_no: "111" },
      cash: { jama: "1e21", baki: "25" },
      fine: { jama: "0.0000001", baki: "2" },
    });
  });

  it("points out a line's field that holds no number, and keeps the invoice from its preview", async () => {
    const screen = await startInvoice();
    await screen.pick("Ring", "1");
    await screen.enter(1, { weight: "8", tunch: "100" });
    await screen.enter(1, { weight: HUGE, laborRate: "10" });
    await expect.poll(() => screen.countTextInLine(1, NO_NUMBER)).toBe(1);
    // the line's figures are those of the last number the field held
    expect((await screen.lines())[0].slice(5)).toEqual(["8.000", "100", "8.000", "10", "0.080"]);

    await screen.previewButton.click();
    await expect
      .poll(() => session.alerts)
      .toEqual([
        "Weight of line 1 holds no number the ledger can keep (too large or unfinished). " +
          "Correct it, then open the preview again.",
      ]);
    expect(await screen.preview.isOpen()).toBe(false);

    await screen.enter(1, { weight: "1e21" });
    expect(await screen.countTextInLine(1, NO_NUMBER)).toBe(0);
    await screen.pay({ fine: "0.0000001", cash: "-0" });
    await screen.openPreview();
    const rows = (await screen.preview.rows()).map((row) => row.join(" | "));
    expect(rows).toContain(
      // 1e21 × 100 / 100 in binary floating point, every digit written out
      "1 | Ring | 1 | 1000000000000000000000 | 0 | 1000000000000000000000.000 | 100 | " +
        "999999999999999868928.000 | 10 | 10000000000000000000.000",
    );
    expect(rows.join("\n")).toMatch(/Pay \(Fine\) : 0\.0000001/);
    expect(rows.join("\n")).not.toMatch(/\de[+-]?\d|Infinity|NaN/);

    await screen.preview.save();
    await expect.poll(() => readStore(session.page, "Invoices")).toHaveLength(1);
    const [{ Invoice }] = await readStore<{ Invoice: { invoice: Record<string, unknown> } }>(
      session.page,
      "Invoices",
    );
    expect(Invoice.invoice).toMatchObject({
      payFine: 1e-7,
      total: { fine: "999999999999999868928.000" },
    });
    expect(Object.is(Invoice.invoice.payCash, 0)).toBe(true);
  });

  it("keeps a payment's text when it is too large, and the preview waits for it", async () => {
    const screen = await startInvoice();
    await screen.pay({ cash: "250" });
    const field = screen.paymentField("Pay (Cash) :");
    await field.fill(HUGE);
    await field.blur();
    await expect.poll(() => screen.countTextInEditor(NO_NUMBER)).toBe(1);
    expect(await field.inputValue()).toBe("");
    expect(await field.evaluate((el: HTMLInputElement) => el.validity.badInput)).toBe(true);
    await screen.previewButton.click();
    await expect
      .poll(() => session.alerts)
      .toEqual([
        "Pay (Cash) holds no number the ledger can keep (too large or unfinished). " +
          "Correct it, then open the preview again.",
      ]);
    await field.fill("250");
    await screen.openPreview();
    expect((await screen.preview.rows()).flat().join(" ")).toMatch(/Pay \(Cash\) : ₹ 250/);
  });

  it("takes no pieces for a quantity beyond any number, in the picker and the stock form", async () => {
    const screen = await startInvoice();
    await screen.pick("Ring", HUGE);
    await expect.poll(() => screen.countText(NO_NUMBER)).toBe(1);
    expect((await screen.lines()).flat().join("")).toBe("");
    expect((await readStore(session.page, "Stocks"))[0].itemQty).toBe(5);

    const stocks = new StocksScreen(session.page);
    await stocks.open();
    const form = await stocks.openEdit(1);
    await form.quantityField.fill(HUGE);
    await form.submit();
    await expect.poll(() => form.countText(NO_NUMBER)).toBe(1);
    expect(await form.isOpen()).toBe(true);
    await form.close();
    expect(await readStore(session.page, "Stocks")).toEqual([
      { itemName: "Ring", itemQty: 5, id: 1 },
    ]);
  });
});
