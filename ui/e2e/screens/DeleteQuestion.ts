import type { Locator } from "playwright-core";
import { Dialog } from "./Dialog";

/** The question asked before a customer with open accounts or invoices is deleted. */
export class DeleteQuestion extends Dialog {
  protected get dialog(): Locator {
    return this.page.getByRole("dialog").filter({ hasText: /^Delete / });
  }

  /** The question's title and text. */
  async text(): Promise<string> {
    return (await this.dialog.innerText()).replace(/\s*\n\s*/g, "\n");
  }

  /** Deletes the customer all the same. */
  async delete(): Promise<void> {
    await this.dialog.getByRole("button", { name: "Delete", exact: true }).click();
    await this.closed();
  }

  /** Keeps the customer. */
  async keep(): Promise<void> {
    await this.dialog.getByRole("button", { name: "Keep" }).click();
    await this.closed();
  }
}
