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

  private get layoutSwitch(): Locator {
    return this.dialog.getByLabel("Layout of this print");
  }

  /** The name of the layout shown, and printed by "Print". */
  layout(): Promise<string> {
    return this.layoutSwitch.evaluate(
      (select: HTMLSelectElement) => select.selectedOptions[0].text,
    );
  }

  async chooseLayout(name: string): Promise<void> {
    await this.layoutSwitch.selectOption({ label: name });
  }

  /** Everything the dialog's body shows, as text, no-break spaces as plain ones. */
  async shownText(): Promise<string> {
    return (await this.dialog.locator(".modal-body").innerText()).replaceAll("\u00a0", " ");
  }

  /** "Print": what is shown goes to the print dialog. */
  async print(): Promise<void> {
    await this.dialog.getByRole("button", { name: "Print" }).click();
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
