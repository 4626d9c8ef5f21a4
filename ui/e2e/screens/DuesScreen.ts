import type { Locator, Page } from "playwright-core";
import { nextPrint, type Printed } from "../support/printed";
import { exportFrom, type Downloaded } from "./exportMenu";
import { firstCells } from "./firstCells";
import { headedValues } from "./headedValues";
import { StatementDialog } from "./StatementDialog";

/** What the dues list is narrowed and sorted by, as its lists of choices name them. */
export interface DuesChoice {
  show?: string;
  on?: string;
  sortBy?: string;
}

/** The dues list: every customer's fine and cash positions, as a shopkeeper uses it. */
export class DuesScreen {
  readonly statement: StatementDialog;

  constructor(readonly page: Page) {
    this.statement = new StatementDialog(page);
  }

  async open(): Promise<void> {
    await this.page.goto("/dues");
    await this.shown();
  }

  /** Waits until the screen is drawn (its list may still be read). */
  async shown(): Promise<void> {
    await this.page.getByLabel("Sort by").waitFor();
  }

  async choose({ show, on, sortBy }: DuesChoice): Promise<void> {
    if (show) await this.page.getByLabel("Show", { exact: true }).selectOption({ label: show });
    if (on) await this.page.getByLabel("On", { exact: true }).selectOption({ label: on });
    if (sortBy) await this.page.getByLabel("Sort by").selectOption({ label: sortBy });
  }

  /** Types into the box that finds a customer by name or phone. */
  async find(text: string): Promise<void> {
    await this.page.getByLabel("Find a customer").fill(text);
  }

  private get list(): Locator {
    return this.page.locator("table:not([aria-label]) tbody tr[data-index]");
  }

  /** The drawn rows, each as [#, Cust. ID, Name, Phone Number, Fine, Cash]. */
  rows(): Promise<string[][]> {
    return firstCells(this.list, 6);
  }

  /** Exports the list as narrowed, in the format chosen. */
  exportList(format: "xlsx" | "csv"): Promise<Downloaded> {
    return exportFrom(this.page, this.page.locator("body"), "Export", format);
  }

  /** The totals over the list, by their headings. */
  totals(): Promise<Record<string, string>> {
    return headedValues(this.page.getByRole("table", { name: "Totals" }));
  }

  /** Clicks the row of the customer with this name: their statement. */
  async openStatement(name: string): Promise<StatementDialog> {
    await this.list
      .filter({ has: this.page.locator("td", { hasText: name }) })
      .first()
      .click();
    await this.statement.shown();
    return this.statement;
  }

  get printButton(): Locator {
    return this.page.getByRole("button", { name: "Print" });
  }

  /** "Print", and what the print dialog is handed. */
  async print(): Promise<Printed> {
    const printed = await nextPrint(this.page);
    await this.printButton.click();
    return printed();
  }
}
