import type { Locator } from "playwright-core";
import { Dialog } from "./Dialog";

/** A form in a dialog, as a customer's or a stock item's: opened, filled, submitted. */
export class FormDialog extends Dialog {
  protected get dialog(): Locator {
    return this.page.getByRole("dialog");
  }

  protected labelled(label: string): Locator {
    return this.dialog.getByLabel(label, { exact: true });
  }

  /** Presses the form's one submit button ("Add" or "Edit"). */
  async submit(): Promise<void> {
    await this.dialog.locator("button[type=submit]").click();
  }

  /** Submits, and waits until the form has taken what was typed and closed. */
  async submitAndClose(): Promise<void> {
    await this.submit();
    await this.closed();
  }

  /** Closes the form with its close button, submitting nothing. */
  async close(): Promise<void> {
    await this.dialog.getByRole("button", { name: "Close" }).click();
    await this.closed();
  }

  /** How many times the form shows `text`, as a field's message. */
  countText(text: string): Promise<number> {
    return this.dialog.getByText(text).count();
  }
}
