import { describe, expect, it } from "vitest";
import { CustomersScreen } from "./screens/CustomersScreen";
import { HomeScreen } from "./screens/HomeScreen";
import { InvoiceScreen } from "./screens/InvoiceScreen";
import { Navigation } from "./screens/Navigation";
import { StocksScreen } from "./screens/StocksScreen";
import { useBrowser } from "./support/browser";

const session = useBrowser();

describe("page frame", () => {
  it.each([
    ["/", "home"],
    ["//", "home"],
    ["/Customers", "customers"],
    ["/CUSTOMERS/", "customers"],
    ["/customers//", "customers"],
    ["/%63ustomers", "customers"],
    ["/STOCKS", "stocks"],
    ["/invoice/extra", "nothing"],
    ["/index.html", "nothing"],
    ["/Settings/", "settings"],
    ["/setting", "nothing"],
    ["/customers/extra", "nothing"],
  ])("the path %s shows %s below the bar", async (path, screen) => {
    await session.page.goto(session.origin + path);
    const navigation = new Navigation(session.page);
    await expect.poll(() => navigation.screenShown()).toBe(screen);
  });

  it("paints the home screen written into the page, which its code then takes over unchanged", async () => {
    const { page } = session;
    const served = await (await page.request.get(session.origin + "/")).text();
    const written = /<div id="root" aria-busy="true">(.*)<\/div>\s*<\/body>/s.exec(served)?.[1];
    expect(written).toMatch(/INVOICE.*CUSTOMER.*STOCKS.*For Any Support/s);
    const consoleErrors: string[] = [];
    page.on("console", (message) => {
      if (message.type() === "error") consoleErrors.push(message.text());
    });
    const home = new HomeScreen(page);
    await home.open();
    // hydrated as it stands: not one node redrawn, and no mismatch reported
    expect(await page.locator("#root").innerHTML()).toBe(written);
    expect(session.errors).toEqual([]);
    expect(consoleErrors).toEqual([]);
    await home.goToCustomers();
  });

  it.each([
    ["CUSTOMER", "customers", CustomersScreen],
    ["INVOICE", "invoice", InvoiceScreen],
    ["STOCKS", "stocks", StocksScreen],
  ] as const)(
    "takes a click on %s at once after the first paint, before the page's code runs",
    async (label, path, Screen) => {
      const { page } = session;
      // the page's code is held back until the click has been made, however
      // quick or slow the machine: the click lands on the painted screen alone
      let release = () => {};
      const held = new Promise<void>((resolve) => (release = resolve));
      let heldBack = 0;
      await page.route(/\/assets\/mountPage-[^/]*\.js$/, async (route) => {
        heldBack++;
        await held;
        // the request of the page the click left is gone with it
        await route.continue().catch(() => {});
      });
      await page.goto("/", { waitUntil: "commit" });
      const button = page.getByRole("button", { name: label, exact: true });
      await button.click();
      release();
      await new Screen(page).shown();
      expect(new URL(page.url()).pathname).toBe(`/${path}`);
      expect(heldBack).toBeGreaterThan(0);
      expect(session.errors).toEqual([]);
    },
  );

  it("moves between screens by the bar, the home buttons, and back and forward", async () => {
    const { page } = session;
    const navigation = new Navigation(page);
    const home = new HomeScreen(page);
    await home.open();
    await home.goToCustomers();
    await expect.poll(() => navigation.screenShown()).toBe("customers");
    await navigation.goToStocks();
    await expect.poll(() => navigation.screenShown()).toBe("stocks");

    // a bar link to the screen already shown adds no history entry
    const entries = await page.evaluate(() => history.length);
    await navigation.goToStocks();
    expect(await page.evaluate(() => history.length)).toBe(entries);

    await page.goBack();
    await expect.poll(() => navigation.screenShown()).toBe("customers");
    await page.goForward();
    await expect.poll(() => navigation.screenShown()).toBe("stocks");

    await navigation.goToHomeByName();
    await expect.poll(() => navigation.screenShown()).toBe("home");
    await navigation.goToCustomers();
    await navigation.goToHome();
    await expect.poll(() => new URL(page.url()).pathname).toBe("/");

    // a reload comes back to the same screen
    await navigation.goToStocks();
    await page.reload();
    await expect.poll(() => navigation.screenShown()).toBe("stocks");
    expect(await navigation.linkTexts()).toEqual([
      "Kelvora Shop Management Software",
      "Home",
      "Invoice",
      "Customers",
      "Stocks",
      "History",
      "Dues",
      "Backup",
      "Log",
      "Settings",
    ]);
  });

  it("is styled without a network, with the page's own rules after Bootstrap", async () => {
    const { page } = session;
    const navigation = new Navigation(page);
    const home = new HomeScreen(page);
    await home.open();
    // Bootstrap ships inside the program: no network is needed for it
    expect(await navigation.style("backgroundColor")).toBe("rgb(33, 37, 41)");
    const sheets = await page.evaluate(() =>
      [...document.styleSheets].map((sheet) => new URL(sheet.href ?? "inline:").pathname),
    );
    const bootstrap = sheets.indexOf("/assets/bootstrap-5.3.0.min.css");
    const own = sheets.findIndex((path) => /^\/assets\/index-[0-9a-f]{8}\.css$/.test(path));
    expect(bootstrap).toBeGreaterThan(-1);
    expect(own).toBeGreaterThan(bootstrap);
    expect(await home.supportBoxStyle("backgroundImage")).toContain("linear-gradient");
    expect(session.errors).toEqual([]);
  });
});
