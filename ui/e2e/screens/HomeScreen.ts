import type { Locator, Page } from "playwright-core";
import { CustomersScreen } from "./CustomersScreen";
import { InvoiceScreen } from "./InvoiceScreen";
import { pageAnswers } from "./pageAnswers";
import { StocksScreen } from "./StocksScreen";

/** The home page: a big button for each of three screens, and the support box. */
export class HomeScreen {
  constructor(readonly page: Page) {}

  async open(): Promise<void> {
    await this.page.goto("/");
    await this.shown();
  }

  async shown(): Promise<void> {
    await pageAnswers(this.page);
    await this.button("CUSTOMER").waitFor();
  }

  private button(label: "INVOICE" | "CUSTOMER" | "STOCKS"): Locator {
    return this.page.getByRole("button", { name: label, exact: true });
  }

  async goToInvoice(): Promise<InvoiceScreen> {
    return this.press("INVOICE", new InvoiceScreen(this.page));
  }

  async goToCustomers(): Promise<CustomersScreen> {
    return this.press("CUSTOMER", new CustomersScreen(this.page));
  }

  async goToStocks(): Promise<StocksScreen> {
    return this.press("STOCKS", new StocksScreen(this.page));
  }

  private async press<S extends { shown(): Promise<void> }>(
    label: "INVOICE" | "CUSTOMER" | "STOCKS",
    screen: S,
  ): Promise<S> {
    await this.button(label).click();
    await screen.shown();
    return screen;
  }

  get supportBox(): Locator {
    return this.page.locator(".supportBox");
  }

  /** A property of the support box's computed style, as "backgroundImage". */
  supportBoxStyle(property: "backgroundImage" | "backgroundColor"): Promise<string> {
    return this.page
      .locator(".supportBox")
      .evaluate((box, property) => getComputedStyle(box)[property], property);
  }

  /** The warning about the backups above the buttons, or null when there is none. */
  async backupWarning(): Promise<string | null> {
    const warning = this.page.locator(".alert-warning");
    return (await warning.count()) ? warning.innerText() : null;
  }
}
