import type { Locator } from "playwright-core";
import { Dialog } from "./Dialog";
import { firstCells } from "./firstCells";

/** What restoring a whole-shop backup would do, with the choice of how. */
export class ShopRestoreDialog extends Dialog {
  protected get dialog(): Locator {
    return this.page.getByRole("dialog", { name: "Restore the whole shop" });
  }

  /** Once the backup has been read: each store's row, [store, in the backup, now, replaced, added]. */
  async plan(): Promise<string[][]> {
    await this.dialog.locator("table").waitFor();
    return firstCells(this.dialog.locator("tbody tr"), 5);
  }

  /** Why the backup cannot be restored, once it has been read. */
  async refusal(): Promise<string> {
    return this.dialog.locator(".alert-danger").innerText();
  }

  /** The dialog's text. */
  text(): Promise<string> {
    return this.dialog.innerText();
  }

  async replace(): Promise<void> {
    await this.choose("Replace the whole shop");
  }

  async merge(): Promise<void> {
    await this.choose("Merge");
  }

  async cancel(): Promise<void> {
    await this.choose("Cancel");
  }

  private async choose(button: string): Promise<void> {
    await this.dialog.getByRole("button", { name: button, exact: true }).click();
    await this.closed();
  }
}
