import type { Locator } from "playwright-core";
import { FormDialog } from "./FormDialog";

export interface CustomerEntry {
  name?: string;
  phone?: string;
  cashJama?: string;
  cashBaki?: string;
  fineJama?: string;
  fineBaki?: string;
  /** Asked for when an edit changes the balances. */
  reason?: string;
}

const LABELS: Record<keyof CustomerEntry, string> = {
  name: "Name",
  phone: "Phone Number",
  cashJama: "Cash Jama",
  cashBaki: "Cash Baki",
  fineJama: "Fine Jama",
  fineBaki: "Fine Baki",
  reason: "Reason for changing the balances",
};

/** The customer form, for Add New Customer and for Edit. */
export class CustomerForm extends FormDialog {
  field(key: keyof CustomerEntry): Locator {
    return this.labelled(LABELS[key]);
  }

  /** Types the fields given, in the form's order; leaves the others alone. */
  async fill(entry: CustomerEntry): Promise<void> {
    for (const key of Object.keys(LABELS) as (keyof CustomerEntry)[]) {
      const value = entry[key];
      if (value !== undefined) await this.field(key).fill(value);
    }
  }
}
