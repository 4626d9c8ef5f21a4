// The program opens at 800 × 600: every screen must be usable there, without
// a sideways scroll. The page gets the window less its frame, and its scroll
// bars are drawn and take their room, as in the program's window.
import type { Locator, Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { fixtureWorkbook } from "../fixtures/sheetFiles";
import { CustomersScreen } from "./screens/CustomersScreen";
import { DuesScreen } from "./screens/DuesScreen";
import { HistoryScreen } from "./screens/HistoryScreen";
import { HomeScreen } from "./screens/HomeScreen";
import { InvoiceScreen } from "./screens/InvoiceScreen";
import { StocksScreen } from "./screens/StocksScreen";
import { useBrowser } from "./support/browser";
import { putRecords, readRecord, readStore } from "./support/inventory.mjs";

const VIEWPORT = { width: 800, height: 560 };
const session = useBrowser(VIEWPORT, "reduce", { scrollBars: true });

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
async function inWindow(element: Locator, scroll = true): Promise<boolean> {
  if (scroll)
    await element.evaluate((el) =>
      window.scrollTo(0, el.getBoundingClientRect().top + window.scrollY - 100),
    );
  const box = await element.boundingBox();
  const width = await element.evaluate(() => document.documentElement.clientWidth);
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
        expect(await inWindow(button)).toBe(true);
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

/** The longest names a shopkeeper types, in Devanagari and in Latin letters. */
const LONGEST_NAMES = [
  "श्री राधा कृष्ण ज्वैलर्स एंड संस प्राइवेट लिमिटेड",
  "Shree Radha Krishna Jewellers and Sons Private Limited",
];
const LONGEST_STOCK = "सोने की चेन 22 कैरेट हॉलमार्क वाली भारी डिज़ाइन";
/** Accounts of crore-sized cash and a hundred kilograms of fine. */
const largest = LONGEST_NAMES.map((name, i) => ({
  customerDetails: { name, p_no: String(9876543210 + i) },
  cash: { jama: "99999999.999", baki: "98765432.123" },
  fine: { jama: "99999.999", baki: "12345.678" },
  date: "07/12/2023, 12:04:05 pm",
  id: i + 1,
}));

/**
 * What keeps each action of `scope` (every button, link and field it shows;
 * the whole page when no dialog is open) from being used as it stands: once
 * scrolled up or down to, it must lie inside the window, clear of the
 * scroll bars, with nothing over its centre (unless it is disabled just
 * now), and nothing may have been
 * scrolled sideways to show it. Empty when every action is in reach.
 */
async function outOfReach(page: Page, what: string): Promise<string[]> {
  const scope = (await page.locator(".modal.show").count())
    ? page.locator(".modal.show").last()
    : page.locator("body");
  const found = await scope.evaluate((root) => {
    const actions = [
      ...root.querySelectorAll<HTMLElement>(
        "button, a[href], input:not([type=hidden]), select, textarea",
      ),
    ].filter(
      (el) =>
        el.checkVisibility() &&
        el.tabIndex >= 0 &&
        !el.closest("[aria-hidden=true]") &&
        (root !== document.body || !el.closest(".modal")),
    );
    const problems: string[] = [];
    const sideways = (el: HTMLElement) => {
      for (let box = el.parentElement; box; box = box.parentElement)
        if (box.scrollLeft !== 0) return true;
      return window.scrollX !== 0;
    };
    for (const el of actions) {
      const name =
        el.getAttribute("aria-label") ||
        el.getAttribute("placeholder") ||
        el.textContent?.trim() ||
        el.outerHTML.slice(0, 60);
      el.scrollIntoView({ block: "center", inline: "nearest" });
      const box = el.getBoundingClientRect();
      const [x, y] = [box.left + box.width / 2, box.top + box.height / 2];
      const { clientWidth, clientHeight } = document.documentElement;
      if (sideways(el)) problems.push(`${name}: shown only by a sideways scroll`);
      else if (box.left < 0 || box.right > clientWidth || box.top < 0 || box.bottom > clientHeight)
        problems.push(`${name}: past the window's edge (${Math.round(box.right)} px)`);
      else if (el instanceof HTMLInputElement && el.scrollWidth > el.clientWidth)
        problems.push(`${name}: its figure does not fit in it`);
      // a disabled button takes no pointer: it need only be in view
      else if (!el.matches(":disabled") && !el.contains(document.elementFromPoint(x, y)))
        problems.push(
          `${name}: covered by ${document.elementFromPoint(x, y)?.outerHTML.slice(0, 60)}`,
        );
      for (let box: Element | null = el; box; box = box.parentElement) box.scrollLeft = 0;
      window.scrollTo(0, window.scrollY);
    }
    const wide = [...document.querySelectorAll<HTMLElement>("*")].filter((el) => {
      const { overflowX } = getComputedStyle(el);
      return (
        (overflowX === "auto" || overflowX === "scroll") && el.scrollWidth > el.clientWidth + 1
      );
    });
    if (document.documentElement.scrollWidth > document.documentElement.clientWidth)
      problems.push("the page scrolls sideways");
    for (const el of wide) problems.push(`a box scrolls sideways: ${el.outerHTML.slice(0, 60)}`);
    return { count: actions.length, problems };
  });
  // the screen's actions were all looked at
  expect(found.count, what).toBeGreaterThan(0);
  return found.problems.map((problem) => `${what}: ${problem}`);
}

describe("every action of every screen at 800 × 600, with the longest names and largest figures", () => {
  it("is in the window, uncovered, and works, without a sideways scroll", async () => {
    const page = session.page;
    const missed: string[] = [];
    const look = async (what: string) => missed.push(...(await outOfReach(page, what)));

    const register = new CustomersScreen(page);
    await register.open();
    await putRecords(page, "Customers", largest);
    await putRecords(page, "Stocks", [
      { itemName: LONGEST_STOCK, itemQty: 99999999, id: 1 },
      { itemName: "Ring", itemQty: 99999, id: 2 },
    ]);
    const home = new HomeScreen(page);
    await home.open();
    await look("home");

    await register.open();
    await expect.poll(async () => (await register.rows()).length).toBe(largest.length);
    await look("register");
    const form = await register.openAddForm();
    await look("customer form");
    await form.close();

    // an invoice of the largest figures, labour of five digits
    const phone = largest[0].customerDetails.p_no;
    const invoice = await register.makeInvoice(phone);
    await expect.poll(() => invoice.stockRows()).toHaveLength(2);
    await invoice.pick(LONGEST_STOCK, "1");
    await invoice.pick("Ring", "2");
    await expect.poll(() => invoice.lines()).toHaveLength(2);
    for (const line of [1, 2])
      await invoice.enter(line, {
        weight: "9999.999",
        panni: "9.999",
        tunch: "99.99",
        laborRate: "99999",
      });
    await invoice.pay({ fine: "99999.999", bhaw: "99999", cash: "99999999.99" });
    await look("invoice");
    await invoice.openPreview();
    await look("preview");
    await invoice.preview.save();
    await expect.poll(() => readStore(page, "Invoices")).toHaveLength(1);

    // enough saved invoices that the statement and the history scroll
    const [saved] = await readStore<{ Invoice: object }>(page, "Invoices");
    const customer = await readRecord<{ invoices: object[] }>(page, "Customers", 1);
    const entries = Array.from({ length: 12 }, () => saved.Invoice);
    await putRecords(
      page,
      "Invoices",
      entries.map((Invoice, i) => ({ Invoice, id: i + 1 })),
    );
    await putRecords(page, "Customers", [{ ...customer, invoices: entries }]);

    const stocks = new StocksScreen(page);
    await stocks.open();
    await look("stocks");

    const history = new HistoryScreen(page);
    await history.open();
    await expect.poll(async () => (await history.rows()).length).toBeGreaterThan(0);
    await look("history");
    await history.show(1);
    await look("saved invoice");
    await history.preview.close();

    await register.open();
    await expect.poll(async () => (await register.rows()).length).toBe(largest.length);
    const entry = await register.newEntry(phone);
    await look("new entry");
    await entry.close();
    const list = await register.showInvoices(phone);
    await look("invoice list");
    const statement = await list.statement();
    await expect.poll(() => statement.rowCount()).toBeGreaterThan(2);
    await look("statement");
    await statement.close();

    const dues = new DuesScreen(page);
    await dues.open();
    await expect.poll(async () => (await dues.rows()).length).toBe(largest.length);
    await look("dues");
    await dues.openStatement(LONGEST_NAMES[1]);
    await look("statement from the dues");
    await dues.statement.close();

    for (const [what, path] of [
      ["backup", "/BackUp"],
      ["settings", "/settings"],
    ]) {
      await page.goto(path);
      await page.getByRole("button").last().waitFor();
      await look(what);
    }
    expect(missed).toEqual([]);
  });
});
