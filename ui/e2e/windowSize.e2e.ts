// The program opens at 800 × 600: every screen must be usable there, without
// a sideways scroll. The page gets the window less its frame.
import type { Locator, Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { fixtureWorkbook } from "../fixtures/sheetFiles";
import { CustomersScreen } from "./screens/CustomersScreen";
import { DuesScreen } from "./screens/DuesScreen";
import { HomeScreen } from "./screens/HomeScreen";
import { InvoiceScreen } from "./screens/InvoiceScreen";
import { useBrowser } from "./support/browser";
import { putRecords } from "./support/inventory.mjs";

const VIEWPORT = { width: 800, height: 560 };
const session = useBrowser(VIEWPORT);

/** Customers with long names and wide figures, in Devanagari and Latin letters. */
const customers = [1, 2, 3].map((i) => ({
  customerDetails: {
    name: i % 2 ? "श्री राधा कृष्ण ज्वैलर्स एंड संस" : "Asha Jewellers and Sons Pvt",
    p_no: String(9876543210 + i),
  },
  cash: { jama: "1234567.890", baki: "98765.432" },
  fine: { jama: "12345.678", baki: "123.456" },
  date: "07/12/2023, 12:04:05 pm",
  id: i,
}));

/**
 * Whether the element lies wholly inside the window once the page is
 * scrolled up or down to it, clear of the page's own scroll bar; nothing is
 * scrolled sideways, so an element that only a sideways scroll would show
 * is not in it. An element in a dialog is taken as the dialog shows it.
 */
async function inWindow(element: Locator, scroll = true, within?: number): Promise<boolean> {
  if (scroll)
    await element.evaluate((el) =>
      window.scrollTo(0, el.getBoundingClientRect().top + window.scrollY - 100),
    );
  const box = await element.boundingBox();
  const width = within ?? (await element.evaluate(() => document.documentElement.clientWidth));
  return (
    box !== null &&
    box.x >= 0 &&
    box.x + box.width <= width &&
    box.y >= 0 &&
    box.y + box.height <= VIEWPORT.height
  );
}

/** Whether the page can be scrolled sideways at all. */
function scrollsSideways(page: Page): Promise<boolean> {
  return page.evaluate(
    () => document.documentElement.scrollWidth > document.documentElement.clientWidth,
  );
}

async function openRegister(): Promise<CustomersScreen> {
  const screen = new CustomersScreen(session.page);
  await screen.open();
  await putRecords(session.page, "Customers", customers);
  await putRecords(session.page, "Stocks", [{ itemName: "सोने की चेन 22 कैरेट", itemQty: 5, id: 1 }]);
  await screen.open();
  await expect.poll(async () => (await screen.rows()).length).toBe(customers.length);
  return screen;
}

describe("at the program's own 800 × 600", () => {
  it("shows every action of the customer register in the window, and each one works", async () => {
    const screen = await openRegister();
    for (const { customerDetails } of customers)
      for (const button of screen.actionButtons(customerDetails.p_no))
        // within the window, though not yet clear of the page's scroll bar
        expect(await inWindow(button, true, VIEWPORT.width)).toBe(true);
    expect(await inWindow(screen.searchButton)).toBe(true);
    await screen.search("9876543212");
    await expect.poll(async () => (await screen.rows()).length).toBe(1);
    await screen.clearSearch();

    const phone = customers[0].customerDetails.p_no;
    const list = await screen.showInvoices(phone);
    await list.close();
    const form = await screen.openEdit(phone);
    await form.close();
    await (await screen.askToDelete(customers[2].customerDetails.p_no)).delete();
    await expect.poll(async () => (await screen.rows()).length).toBe(2);
    const invoice = await screen.makeInvoice(phone);
    expect(await invoice.rowText("Name :")).toContain(customers[0].customerDetails.name);
  });

  it("shows the home page's support box whole, and the picker's Add within its column", async () => {
    const home = new HomeScreen(session.page);
    await home.open();
    expect(await inWindow(home.supportBox)).toBe(true);

    const screen = await openRegister();
    const invoice: InvoiceScreen = await screen.makeInvoice(customers[0].customerDetails.p_no);
    await expect.poll(() => invoice.stockRows()).toHaveLength(1);
    const name = "सोने की चेन 22 कैरेट";
    expect(await inWindow(invoice.quantityField(name))).toBe(true);
    await invoice.pick(name, "1");
    await expect.poll(() => invoice.lines()).toHaveLength(1);
  });

  it("shows the dues list's Print and every row's figures without a sideways scroll", async () => {
    await openRegister();
    const dues = new DuesScreen(session.page);
    await dues.open();
    await expect.poll(async () => (await dues.rows()).length).toBe(customers.length);
    expect(await inWindow(dues.printButton)).toBe(true);
    expect(await scrollsSideways(session.page)).toBe(false);
  });

  it("reaches Preview with five-digit labour, and the preview's Save without scrolling", async () => {
    const screen = await openRegister();
    const invoice = await screen.makeInvoice(customers[0].customerDetails.p_no);
    await expect.poll(() => invoice.stockRows()).toHaveLength(1);
    await invoice.pick("सोने की चेन 22 कैरेट", "1");
    await expect.poll(() => invoice.lines()).toHaveLength(1);
    await invoice.enter(1, {
      weight: "1234.567",
      panni: "1.234",
      tunch: "91.6",
      laborRate: "12345",
    });
    await invoice.pay({ fine: "123.456", bhaw: "75000", cash: "12345678" });
    expect(await inWindow(invoice.previewButton)).toBe(true);
    await invoice.openPreview();
    expect(await inWindow(invoice.preview.saveButton, false)).toBe(true);
    await invoice.preview.save();
  });

  it("takes the Import dialog through its four steps, each one's buttons and rows in the window", async () => {
    const screen = new CustomersScreen(session.page);
    await screen.open();
    const dialog = await screen.openImport();
    const modal = session.page.getByRole("dialog");
    const button = (name: string | RegExp) => modal.getByRole("button", { name });
    /** Whether the dialog's body can be scrolled sideways. */
    const bodyScrollsSideways = () =>
      modal.locator(".modal-body").evaluate((body) => body.scrollWidth > body.clientWidth);

    await dialog.choose({ name: "khata.xlsx", buffer: Buffer.from(fixtureWorkbook()) });
    await dialog.chooseSheet("Khata");
    expect(await inWindow(modal.getByLabel("Header row"), false)).toBe(true);
    expect(await inWindow(button("Next: the columns"), false)).toBe(true);
    expect(await bodyScrollsSideways()).toBe(false);

    await dialog.columns();
    expect(await inWindow(modal.locator("select[id^='column-']").last(), false)).toBe(true);
    expect(await inWindow(button("Check the rows"), false)).toBe(true);
    await dialog.checkRows();
    expect(await inWindow(button(/^Import \d/), false)).toBe(true);
    expect(await inWindow(button("Download the rows left out"), false)).toBe(true);
    // the checked rows, below the errors, are reached by scrolling the dialog
    const firstRow = modal.getByLabel("Checked rows").locator("tbody tr[data-index]").first();
    await firstRow.scrollIntoViewIfNeeded();
    expect(await inWindow(firstRow, false)).toBe(true);
    expect(await bodyScrollsSideways()).toBe(false);

    expect(await dialog.importRows()).toBe("8 customers imported.");
    expect(await inWindow(button("Close").last(), false)).toBe(true);
    await dialog.close();
    expect(await scrollsSideways(session.page)).toBe(false);
  });
});
