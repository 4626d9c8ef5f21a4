import type { Locator } from "playwright-core";
import { Dialog } from "./Dialog";

/** The preview of a saved invoice, opened from the history or a customer's list. */
export class SavedInvoicePreview extends Dialog {
  protected get dialog(): Locator {
    return this.page
      .getByRole("dialog")
      .filter({ has: this.page.getByRole("button", { name: "Print" }) });
  }

  /** The invoice's first row: name, phone and date. */
  heading(): Promise<string> {
    return this.dialog.locator("table tr").first().innerText();
  }

  /** The names of the invoice's lines. */
  lineNames(): Promise<string[]> {
    return this.dialog
      .locator("table tbody tr")
      .evaluateAll((trs) =>
        trs
          .filter(
            (tr) => tr.children.length === 10 && /^\d+$/.test(tr.children[0].textContent ?? ""),
          )
          .map((tr) => tr.children[1].textContent ?? ""),
      );
  }

  /** The texts of the footer's buttons. */
  buttons(): Promise<string[]> {
    return this.dialog.locator(".modal-footer button").allInnerTexts();
  }

  async close(): Promise<void> {
    await this.dialog.locator(".modal-footer").getByRole("button", { name: "Close" }).click();
    await this.closed();
  }
}
