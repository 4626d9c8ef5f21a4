import type { Locator, Page } from "playwright-core";
import { exportFrom, type Downloaded } from "./exportMenu";
import { waitingFor } from "../support/waits";
import { firstCells } from "./firstCells";
import { headedValues } from "./headedValues";
import { SavedInvoicePreview } from "./SavedInvoicePreview";
import { typedDay } from "./typedDay";

/** The invoice history, as a shopkeeper uses it. */
export class HistoryScreen {
  readonly preview: SavedInvoicePreview;

  constructor(readonly page: Page) {
    this.preview = new SavedInvoicePreview(page);
  }

  async open(): Promise<void> {
    await this.page.goto("/InvoiceHistory");
    await this.shown();
  }

  /** Waits until the screen is drawn (its list may still be read). */
  async shown(): Promise<void> {
    await this.dayField.waitFor();
  }

  get dayField(): Locator {
    return this.page.getByLabel("Day", { exact: true });
  }

  /** The list of invoices; the totals under it are a table of their own. */
  get table(): Locator {
    return this.page.locator("table").first();
  }

  get emptyBox(): Locator {
    return this.page.getByRole("heading", {
      name: "No records, the invoices will automatically added in history",
    });
  }

  /** The texts of the table's column headers. */
  headers(): Promise<string[]> {
    return this.table.locator("th").allInnerTexts();
  }

  /**
   * Waits until the list holds `count` rows, drawn or not: the table is as
   * tall as that many rows once the page has read them all. Reading a large
   * store takes long, so `ms` bounds the wait.
   */
  async wholeListRead(count: number, ms: number): Promise<void> {
    await waitingFor(
      `the history to list all ${count} invoices`,
      this.page.waitForFunction(
        (count) =>
          (document.querySelector("table")?.getBoundingClientRect().height ?? 0) > count * 30,
        count,
        { timeout: ms },
      ),
    );
  }

  /** Exports the invoices shown as the day book or the sales register, in the format chosen. */
  export(book: "Day book" | "Sales register", format: "xlsx" | "csv"): Promise<Downloaded> {
    return exportFrom(this.page, this.page.locator("body"), book, format);
  }

  /** The drawn rows, each as [S. No., Customer Name, Phone Number, Date / Time]. */
  rows(): Promise<string[][]> {
    return firstCells(this.page.locator("table tbody tr[data-index]"), 4);
  }

  /**
   * Every row of the list, drawn or not: scrolls the window from the top to
   * the bottom, a screenful at a time, gathering the rows as they are drawn,
   * and comes back to the top.
   */
  async allRows(): Promise<string[][]> {
    const gathered = new Map<number, string[]>();
    for (let top = 0; ;) {
      await this.page.evaluate((top) => window.scrollTo(0, top), top);
      // drawn once a row stands in the window, or the list is empty
      const drawing = this.page.waitForFunction(() => {
        const rows = [...document.querySelectorAll("table tbody tr[data-index]")];
        return (
          rows.length === 0 ||
          rows.some((row) => {
            const { top, bottom } = row.getBoundingClientRect();
            return bottom > 0 && top < window.innerHeight;
          })
        );
      });
      await waitingFor(`the history's rows at ${top} px to be drawn`, drawing);
      const drawn = await this.page
        .locator("table tbody tr[data-index]")
        .evaluateAll((trs) =>
          trs.map((tr) => [
            (tr as HTMLElement).dataset.index ?? "",
            ...[...tr.querySelectorAll("td")].slice(0, 4).map((td) => td.textContent ?? ""),
          ]),
        );
      for (const [index, ...cells] of drawn) gathered.set(Number(index), cells);
      const { scrolled, height, end } = await this.page.evaluate(() => ({
        scrolled: window.scrollY,
        height: window.innerHeight,
        end: document.documentElement.scrollHeight,
      }));
      if (scrolled + height >= end) break;
      top = scrolled + Math.floor(height * 0.75);
    }
    await this.page.evaluate(() => window.scrollTo(0, 0));
    return [...gathered.entries()].sort(([a], [b]) => a - b).map(([, cells]) => cells);
  }

  /** Types the day ("2023-12-07", typed as 07/12/2023) and presses the magnifier. */
  async filter(day: string): Promise<void> {
    await this.dayField.fill(typedDay(day));
    await this.showDay();
  }

  /** Presses the magnifier, with the day field as it stands. */
  async showDay(): Promise<void> {
    await this.page.getByRole("button", { name: "Show day" }).click();
  }

  async clear(): Promise<void> {
    await this.page.getByRole("button", { name: "Clear day" }).click();
  }

  /** Types into the customer filter: part of a name, or a phone's digits. */
  async filterByCustomer(text: string): Promise<void> {
    await this.page.getByLabel("Customer", { exact: true }).fill(text);
  }

  /** Types the range's days ("2023-12-07", typed as 07/12/2023); an empty text leaves that end open. */
  async filterByRange(from: string, to: string): Promise<void> {
    await this.page.getByLabel("From", { exact: true }).fill(typedDay(from));
    await this.page.getByLabel("To", { exact: true }).fill(typedDay(to));
  }

  /** What the list says under its header when its filters leave no invoice; "" when it says nothing. */
  async noResult(): Promise<string> {
    const status = this.table.getByRole("status");
    return (await status.count()) > 0 ? status.innerText() : "";
  }

  /** The totals under the list, by their headings: "Invoices", "Total Fine", … */
  totals(): Promise<Record<string, string>> {
    return headedValues(this.page.getByRole("table", { name: "Totals" }));
  }

  /** "Show" on the row numbered `number`. */
  async show(number: number): Promise<void> {
    await this.page
      .locator(`table tbody tr[data-index="${number - 1}"]`)
      .getByRole("button", { name: "Show" })
      .click();
    await this.preview.shown();
  }
}
