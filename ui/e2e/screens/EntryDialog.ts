import type { Locator, Page } from "playwright-core";
import { nextPrint, type Printed } from "../support/printed";

export interface EntryTyped {
  kind:
    | "Cash received"
    | "Cash paid"
    | "Metal received"
    | "Metal given"
    | "Rate cut: fine into cash"
    | "Rate cut: cash into fine";
  cash?: string;
  weight?: string;
  tunch?: string;
  fine?: string;
  bhaw?: string;
  note?: string;
}

const LABELS = {
  cash: "Cash (₹)",
  weight: "Weight",
  tunch: "Tunch (%)",
  fine: "Fine",
  bhaw: "Bhaw",
};

/** "New entry" for one customer, and the slip it shows once saved. */
export class EntryDialog {
  readonly dialog: Locator;

  constructor(private readonly page: Page) {
    this.dialog = page.getByRole("dialog").filter({ hasText: /New entry|Entry / });
  }

  /** Types the entry and saves it; gives the title of its slip, "Entry RC/26-27/0001". */
  async save(entry: EntryTyped): Promise<string> {
    await this.dialog.getByLabel("Entry", { exact: true }).selectOption({ label: entry.kind });
    for (const [key, label] of Object.entries(LABELS)) {
      const value = entry[key as keyof typeof LABELS];
      if (value !== undefined) await this.dialog.getByLabel(label, { exact: true }).fill(value);
    }
    if (entry.note) await this.dialog.getByLabel("Note").fill(entry.note);
    await this.dialog.getByRole("button", { name: "Save entry" }).click();
    const title = this.dialog.locator(".modal-title").filter({ hasText: /^Entry / });
    await title.waitFor();
    return title.innerText();
  }

  /** The slip's figures, as text. */
  slip(): Promise<string> {
    return this.dialog.locator(".modal-body").innerText();
  }

  /** The font the slip is shown in. */
  slipFont(): Promise<string> {
    return this.dialog
      .locator(".modal-body > div > div")
      .evaluate((slip) => getComputedStyle(slip).fontFamily);
  }

  /** "Print" on the paper chosen, and what the print dialog is handed. */
  async print(paper: "A5 slip" | "80 mm slip"): Promise<Printed> {
    await this.dialog.getByLabel("Paper of this print").selectOption({ label: paper });
    const printed = await nextPrint(this.page);
    await this.dialog.getByRole("button", { name: "Print" }).click();
    return printed();
  }

  async cancel(reason: string): Promise<void> {
    await this.dialog.getByRole("button", { name: "Cancel entry" }).click();
    await this.dialog.getByLabel("Reason for cancelling").fill(reason);
    await this.dialog.getByRole("button", { name: "Cancel entry" }).click();
    await this.dialog.waitFor({ state: "hidden" });
  }

  async close(): Promise<void> {
    await this.dialog.locator(".modal-footer").getByRole("button", { name: "Close" }).click();
    await this.dialog.waitFor({ state: "hidden" });
  }
}
