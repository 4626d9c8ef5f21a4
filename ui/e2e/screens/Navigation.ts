import type { Locator, Page } from "playwright-core";
import { BackupScreen } from "./BackupScreen";
import { CustomersScreen } from "./CustomersScreen";
import { DuesScreen } from "./DuesScreen";
import { HistoryScreen } from "./HistoryScreen";
import { HomeScreen } from "./HomeScreen";
import { InvoiceScreen } from "./InvoiceScreen";
import { pageAnswers } from "./pageAnswers";
import { SettingsScreen } from "./SettingsScreen";
import { StocksScreen } from "./StocksScreen";

/** What the frame shows below the bar: a screen, "nothing" (the frame alone) or "unknown". */
export type ScreenShown = "home" | "customers" | "stocks" | "settings" | "nothing" | "unknown";

/** The navigation bar above every screen; each of its links hands back the screen it opened. */
export class Navigation {
  constructor(readonly page: Page) {}

  private get bar(): Locator {
    return this.page.locator("nav.navbar");
  }

  private link(label: string): Locator {
    return this.bar.getByRole("link", { name: label, exact: true });
  }

  async shown(): Promise<void> {
    await pageAnswers(this.page);
    await this.bar.waitFor();
  }

  goToHome(): Promise<HomeScreen> {
    return this.follow("Home", new HomeScreen(this.page));
  }

  /** The program's name at the bar's left, which leads home too. */
  goToHomeByName(): Promise<HomeScreen> {
    return this.follow("Kelvora Shop Management Software", new HomeScreen(this.page));
  }

  goToInvoice(): Promise<InvoiceScreen> {
    return this.follow("Invoice", new InvoiceScreen(this.page));
  }

  goToCustomers(): Promise<CustomersScreen> {
    return this.follow("Customers", new CustomersScreen(this.page));
  }

  goToStocks(): Promise<StocksScreen> {
    return this.follow("Stocks", new StocksScreen(this.page));
  }

  goToHistory(): Promise<HistoryScreen> {
    return this.follow("History", new HistoryScreen(this.page));
  }

  goToDues(): Promise<DuesScreen> {
    return this.follow("Dues", new DuesScreen(this.page));
  }

  goToBackup(): Promise<BackupScreen> {
    return this.follow("Backup", new BackupScreen(this.page));
  }

  goToSettings(): Promise<SettingsScreen> {
    return this.follow("Settings", new SettingsScreen(this.page));
  }

  /** Clicks the link, and waits until its screen is drawn. */
  private async follow<S extends { shown(): Promise<void> }>(label: string, screen: S): Promise<S> {
    await this.link(label).click();
    await screen.shown();
    return screen;
  }

  /** The texts of the bar's links, in order. */
  linkTexts(): Promise<string[]> {
    return this.bar.getByRole("link").allTextContents();
  }

  /** A property of the bar's computed style, as "backgroundColor". */
  style(property: "backgroundColor" | "color"): Promise<string> {
    return this.bar.evaluate((bar, property) => getComputedStyle(bar)[property], property);
  }

  /** Which screen the frame shows below the bar, by a mark each draws at once. */
  async screenShown(): Promise<ScreenShown> {
    await this.shown();
    const marks: [ScreenShown, string][] = [
      ["home", "h3:text-is('For Any Support')"],
      ["customers", "button:text-is('Add New Customer')"],
      ["stocks", "button:text-is('Add New Item')"],
      ["settings", "h3:text-is('Settings')"],
    ];
    for (const [screen, selector] of marks) {
      if ((await this.page.locator(selector).count()) > 0) return screen;
    }
    const below = await this.page.locator("#root > div > *").count();
    return below === 1 ? "nothing" : "unknown";
  }
}
