import type { Locator, Page } from "playwright-core";
import { SavedInvoicePreview } from "./SavedInvoicePreview";

/** The invoice history, as a shopkeeper uses it. */
export class HistoryScreen {
  readonly preview: SavedInvoicePreview;

  constructor(readonly page: Page) {
    this.preview = new SavedInvoicePreview(page);
  }

  async open(): Promise<void> {
    await this.page.goto("/InvoiceHistory");
    await this.dayField.waitFor();
  }

  get dayField(): Locator {
    return this.page.getByLabel("Day", { exact: true });
  }

  get table(): Locator {
    return this.page.locator("table");
  }

  get emptyBox(): Locator {
    return this.page.getByRole("heading", {
      name: "No records, the invoices will automatically added in history",
    });
  }

  /** The drawn rows, each as [S. No., Customer Name, Phone Number, Date / Time]. */
  rows(): Promise<string[][]> {
    return this.page
      .locator("table tbody tr[data-index]")
      .evaluateAll((trs) =>
        trs.map((tr) =>
          [...tr.querySelectorAll("td")].slice(0, 4).map((td) => td.textContent ?? ""),
        ),
      );
  }

  /** Picks the day ("2023-12-07") and presses the magnifier. */
  async filter(day: string): Promise<void> {
    await this.dayField.fill(day);
    await this.page.getByRole("button", { name: "Show day" }).click();
  }

  async clear(): Promise<void> {
    await this.page.getByRole("button", { name: "Clear day" }).click();
  }

  /** "Show" on the row numbered `number`. */
  async show(number: number): Promise<void> {
    await this.page
      .locator(`table tbody tr[data-index="${number - 1}"]`)
      .getByRole("button", { name: "Show" })
      .click();
    await this.preview.dialog.waitFor();
  }
}
