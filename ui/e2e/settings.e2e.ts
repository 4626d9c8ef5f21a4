import { describe, expect, it } from "vitest";
import type { InvoiceEntry } from "../src/store/records";
import { CustomersScreen } from "./screens/CustomersScreen";
import { HomeScreen } from "./screens/HomeScreen";
import { Navigation } from "./screens/Navigation";
import { SettingsScreen, type SettingsEntry } from "./screens/SettingsScreen";
import { useBrowser } from "./support/browser";
import { putRecords } from "./support/inventory.mjs";
import { savedInvoice } from "./support/invoices";
import { nextPrint, PRINT_FONT } from "./support/printed";

const session = useBrowser({ width: 800, height: 600 });

const SHOP: SettingsEntry = {
  "Shop name": "Shree Ganesh Jewellers",
  Address: "12 Johari Bazaar, Jaipur",
  Phone: "0141 2562333",
  GSTIN: "08ABCDE1234F1Z5",
  "Footer line": "Thank you, visit again",
};
const WORDS = "Rupees One Lakh Twenty-Three Thousand Four Hundred Fifty-Six and paise fifty-one";

const buyer = { name: "सीता देवी", p_no: "9001" };

/** A saved invoice whose total amount is 1,23,456.51 rupees. */
function bigInvoice(): InvoiceEntry {
  const entry = savedInvoice(buyer, "09/12/2023, 8:00:00 am", "पायल");
  entry.invoice.total = { fine: "8.244", amount: "123456.505", labor: "3.000" };
  return entry;
}

/** The customers screen with Sita, who has the one saved invoice. */
async function registerWithInvoice() {
  const screen = new CustomersScreen(session.page);
  await screen.open();
  await putRecords(session.page, "Customers", [
    {
      customerDetails: buyer,
      cash: { jama: 0, baki: 0 },
      fine: { jama: 0, baki: 0 },
      date: "09/12/2023, 8:00:00 am",
      id: 1,
      invoices: [bigInvoice()],
    },
  ]);
  await screen.open();
  await expect.poll(async () => (await screen.rows()).length).toBe(1);
  return screen;
}

async function saveSettings(layout: string) {
  const settings = await new Navigation(session.page).goToSettings();
  await settings.fill(SHOP);
  await settings.chooseLayout(layout);
  await settings.save();
  return settings;
}

describe("shop settings", () => {
  it("start empty, and keep what was saved across a reload", async () => {
    await new HomeScreen(session.page).open();
    const settings = await new Navigation(session.page).goToSettings();
    expect(await settings.values()).toEqual({
      "Shop name": "",
      Address: "",
      Phone: "",
      GSTIN: "",
      "Footer line": "",
      "Print layout": "Standard",
    });
    expect(await settings.notice()).toBeNull();

    await settings.fill(SHOP);
    await settings.chooseLayout("80 mm receipt");
    await settings.save();
    await session.page.reload();
    await settings.shown();
    expect(await settings.values()).toEqual({ ...SHOP, "Print layout": "80 mm receipt" });
    expect(session.errors).toEqual([]);
  });

  it("read from a damaged entry give the defaults for what is wrong, with a notice", async () => {
    const settings = new SettingsScreen(session.page);
    await settings.open();
    await session.page.evaluate(() =>
      localStorage.setItem(
        "varnello.shopSettings",
        JSON.stringify({ name: "Asha Jewellers", phone: 141222, layout: "A4" }),
      ),
    );
    await session.page.reload();
    await settings.shown();
    expect(await settings.notice()).toBe(
      "Some saved shop settings could not be used and are back to their defaults: Phone, Print layout.",
    );
    expect(await settings.values()).toMatchObject({
      "Shop name": "Asha Jewellers",
      Phone: "",
      "Print layout": "Standard",
    });

    // text that is no JSON at all
    await session.page.evaluate(() => localStorage.setItem("varnello.shopSettings", "{name"));
    await session.page.reload();
    await settings.shown();
    expect(await settings.notice()).toBe(
      "The saved shop settings could not be read; the defaults are used.",
    );
    // saving puts it right
    await settings.save();
    await session.page.reload();
    await settings.shown();
    expect(await settings.notice()).toBeNull();
  });
});

describe("the preview's layouts", () => {
  it("starts in the saved layout and switches for one print only", async () => {
    await registerWithInvoice();
    await saveSettings("A5 invoice");
    const customers = await new Navigation(session.page).goToCustomers();
    let preview = await (await customers.showInvoices("9001")).show(1);
    expect(await preview.layout()).toBe("A5 invoice");
    const a5 = await preview.shownText();
    expect(a5).toContain("Shree Ganesh Jewellers");
    expect(a5).toContain("GSTIN : 08ABCDE1234F1Z5");
    expect(a5).toContain("₹ 1,23,456.51");
    expect(a5).toContain(WORDS);
    expect(a5).toContain("Thank you, visit again");
    // the previous fine turned into cash at the rate, on a line of its own
    expect(a5).toMatch(/Purana Fine\s+12\.345 Baki\s+Purana Fine in Cash\s+₹ 74\.07 Baki/);

    let printed = await nextPrint(session.page);
    await preview.print();
    const sheet = await printed();
    expect(sheet).toMatchObject({ font: PRINT_FONT, fontsLoaded: true });
    expect(sheet.pages).toHaveLength(1);
    expect(sheet.pages[0]).toContain(WORDS);
    expect(sheet.html).toContain("@page { size: A5 portrait; margin: 0 }");

    await preview.chooseLayout("80 mm receipt");
    const receipt = await preview.shownText();
    expect(receipt).toContain("1. पायल");
    expect(receipt).toMatch(/Total Amount\s+₹ 1,23,456\.51/);
    expect(receipt).toMatch(/Purana Fine in Cash\s+₹ 74\.07 Baki/);
    printed = await nextPrint(session.page);
    await preview.print();
    const receiptPrint = await printed();
    expect(receiptPrint).toMatchObject({ font: PRINT_FONT, fontsLoaded: true });
    const length = /@page \{ size: 80mm (\d+)mm; margin: 0 \}/.exec(receiptPrint.html);
    expect(Number(length?.[1])).toBeGreaterThan(80);
    expect(Number(length?.[1])).toBeLessThan(250);

    await preview.chooseLayout("Standard");
    expect(await preview.heading()).toMatch(/^Name : सीता देवी\s+Ph\. No\. : 9001/);
    expect(await preview.shownText()).toContain("Total Amount : 123456.505");
    expect(await preview.shownText()).not.toContain("Purana Fine in Cash");
    printed = await nextPrint(session.page);
    await preview.print();
    const table = await printed();
    expect(table).toMatchObject({ font: PRINT_FONT, fontsLoaded: true });
    expect(table.html).toMatch(/<body[^>]*><table /);
    expect(table.html).not.toContain("@page { size");

    // the switch held for that print only: shown again, it is the saved layout
    await preview.close();
    preview = await customers.invoiceList.show(1);
    expect(await preview.layout()).toBe("A5 invoice");
    expect(session.errors).toEqual([]);
  });

  it("fetches the program's font only for what is drawn in it", async () => {
    const fonts: string[] = [];
    session.page.on("request", (request) => {
      if (request.url().endsWith(".woff2")) fonts.push(new URL(request.url()).pathname);
    });
    const face = (range: string, weight: number) =>
      expect.stringMatching(new RegExp(`^/assets/noto-sans-devanagari-${range}-${weight}-normal-`));
    const home = new HomeScreen(session.page);
    await home.open();
    await new Navigation(session.page).goToStocks();
    expect(fonts).toEqual([]);
    // on screen: Devanagari names only, the rest in the machine's font
    const customers = await registerWithInvoice();
    await expect.poll(() => fonts).toEqual(expect.arrayContaining([face("devanagari", 400)]));
    expect(fonts).not.toContainEqual(expect.stringMatching(/-latin-/));
    // a print: all of it, its Latin and its rupee sign too
    const preview = await (await customers.showInvoices("9001")).show(1);
    const printed = await nextPrint(session.page);
    await preview.print();
    await printed();
    expect(fonts).toEqual(
      expect.arrayContaining([face("latin", 400), face("latin", 700), face("latin-ext", 400)]),
    );
  });
});
