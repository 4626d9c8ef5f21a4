import type { Locator } from "playwright-core";
import { FormDialog } from "./FormDialog";

/** The stock item form, for Add New Item and for Edit. */
export class StockForm extends FormDialog {
  get nameField(): Locator {
    return this.labelled("Item Name");
  }

  get quantityField(): Locator {
    return this.labelled("Item Qty.");
  }

  /** Types the name and the quantity where given. */
  async fill(name: string | undefined, quantity: string | undefined): Promise<void> {
    if (name !== undefined) await this.nameField.fill(name);
    if (quantity !== undefined) await this.quantityField.fill(quantity);
  }
}
