import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { useBrowser } from "./support/browser";

const session = useBrowser();

/** What the frame shows below the navigation bar. */
async function screenShown(page: Page): Promise<string> {
  await page.locator("nav.navbar").waitFor();
  const marks: [string, string][] = [
    ["home", "h3:text-is('For Any Support')"],
    ["customers", "button:text-is('Add New Customer')"],
    ["stocks", "button:text-is('Add New Item')"],
  ];
  for (const [screen, selector] of marks) {
    if ((await page.locator(selector).count()) > 0) return screen;
  }
  const below = await page.locator("#root > div > *").count();
  return below === 1 ? "nothing" : "unknown";
}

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
    ["/settings", "nothing"],
    ["/customers/extra", "nothing"],
  ])("the path %s shows %s below the bar", async (path, screen) => {
    await session.page.goto(session.origin + path);
    await expect.poll(() => screenShown(session.page)).toBe(screen);
  });

  it("moves between screens by the bar, the home buttons, and back and forward", async () => {
    const { page } = session;
    await page.goto("/");
    const bar = page.locator("nav.navbar");
    await page.getByRole("button", { name: "CUSTOMER" }).click();
    await expect.poll(() => screenShown(page)).toBe("customers");
    await bar.getByRole("link", { name: "Stocks" }).click();
    await expect.poll(() => screenShown(page)).toBe("stocks");

    // a bar link to the screen already shown adds no history entry
    const entries = await page.evaluate(() => history.length);
    await bar.getByRole("link", { name: "Stocks" }).click();
    expect(await page.evaluate(() => history.length)).toBe(entries);

    await page.goBack();
    await expect.poll(() => screenShown(page)).toBe("customers");
    await page.goForward();
    await expect.poll(() => screenShown(page)).toBe("stocks");

    await bar.getByRole("link", { name: "Kelvora Shop Management Software" }).click();
    await expect.poll(() => screenShown(page)).toBe("home");
    await bar.getByRole("link", { name: "Customers" }).click();
    await bar.getByRole("link", { name: "Home" }).click();
    await expect.poll(() => new URL(page.url()).pathname).toBe("/");

    // a reload comes back to the same screen
    await bar.getByRole("link", { name: "Stocks" }).click();
    await page.reload();
    await expect.poll(() => screenShown(page)).toBe("stocks");
    expect(await bar.getByRole("link").allTextContents()).toEqual([
      "Kelvora Shop Management Software",
      "Home",
      "Invoice",
      "Customers",
      "Stocks",
      "History",
      "Backup",
    ]);
  });

  it("is styled without a network, with the page's own rules after Bootstrap", async () => {
    const { page } = session;
    await page.goto("/");
    await page.locator("nav.navbar").waitFor();
    // the CDN cannot be reached here: the copy inside the program applies
    expect(
      await page.locator("nav.navbar").evaluate((el) => getComputedStyle(el).backgroundColor),
    ).toBe("rgb(33, 37, 41)");
    const sheets = await page.evaluate(() =>
      [...document.styleSheets].map((sheet) => new URL(sheet.href ?? "inline:").pathname),
    );
    const bootstrap = sheets.indexOf("/assets/bootstrap-5.3.0.min.css");
    const own = sheets.findIndex((path) => /^\/assets\/index-[0-9a-f]{8}\.css$/.test(path));
    expect(bootstrap).toBeGreaterThan(-1);
    expect(own).toBeGreaterThan(bootstrap);
    expect(
      await page.locator(".supportBox").evaluate((el) => getComputedStyle(el).backgroundImage),
    ).toContain("linear-gradient");
    expect(session.errors).toEqual([]);
  });
});
