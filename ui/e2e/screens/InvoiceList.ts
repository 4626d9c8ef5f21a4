import type { Locator, Page } from "playwright-core";
import { firstCells } from "./firstCells";
import { Dialog } from "./Dialog";
import { SavedInvoicePreview } from "./SavedInvoicePreview";
import { StatementDialog } from "./StatementDialog";

/** A customer's list of saved invoices, opened with "Show" on their row. */
export class InvoiceList extends Dialog {
  readonly preview: SavedInvoicePreview;

  constructor(page: Page) {
    super(page);
    this.preview = new SavedInvoicePreview(page);
  }

  protected get dialog(): Locator {
    const title = this.page.locator(".modal-title", { hasText: /^Invoices$/ });
    return this.page.getByRole("dialog").filter({ has: title });
  }

  headers(): Promise<string[]> {
    return this.dialog.locator("th").allInnerTexts();
  }

  /** The rows as [#, Date]. */
  rows(): Promise<string[][]> {
    return firstCells(this.dialog.locator("tbody tr"), 2);
  }

  /** "Show" on the row numbered `number`: the invoice again, in the preview. */
  async show(number: number): Promise<SavedInvoicePreview> {
    await this.dialog
      .locator("tbody tr")
      .nth(number - 1)
      .getByRole("button", { name: "Show" })
      .click();
    await this.preview.shown();
    return this.preview;
  }

  /** The dialog's second view: the customer's statement. */
  async statement(): Promise<StatementDialog> {
    await this.dialog.locator(".modal-footer").getByRole("button", { name: "Statement" }).click();
    const statement = new StatementDialog(this.page);
    await statement.shown();
    return statement;
  }

  /** The footer's "Close". */
  async close(): Promise<void> {
    await this.dialog.locator(".modal-footer").getByRole("button", { name: "Close" }).click();
    await this.closed();
  }
}
