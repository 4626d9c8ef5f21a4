import type { Locator, Page } from "playwright-core";
import { Dialog } from "./Dialog";

/** What the shopkeeper types on one line; fields not given are left alone. */
export interface LineEntry {
  weight?: string;
  panni?: string;
  tunch?: string;
  laborRate?: string;
}

const LINE_FIELDS: [keyof LineEntry, string][] = [
  ["weight", "Weight"],
  ["panni", "Panni"],
  ["tunch", "Tunch"],
  ["laborRate", "Labor Rate"],
];

/** Texts of the cells of some table rows, whitespace collapsed. */
function cellTexts(rows: Locator): Promise<string[][]> {
  return rows.evaluateAll((trs) =>
    trs.map((tr) =>
      [...tr.querySelectorAll("td, th")].map((td) => {
        const field = td.querySelector("input");
        const text = field ? field.value : (td as HTMLElement).innerText;
        return text.replace(/\s+/g, " ").trim();
      }),
    ),
  );
}

/** The invoice page: the stock picker on the left, the invoice editor on the right. */
export class InvoiceScreen {
  readonly preview: PreviewDialog;

  constructor(readonly page: Page) {
    this.preview = new PreviewDialog(page);
  }

  async open(): Promise<void> {
    await this.page.goto("/invoice");
    await this.shown();
  }

  /** Waits until the screen is drawn (the picker may still be read). */
  async shown(): Promise<void> {
    await this.previewButton.waitFor();
  }

  /** How many times the screen shows `text`, as a field's message. */
  countText(text: string): Promise<number> {
    return this.page.getByText(text).count();
  }

  get previewButton(): Locator {
    return this.page.getByRole("button", { name: "Preview", exact: true });
  }

  // The picker

  get noCustomerBox(): Locator {
    return this.page.getByRole("heading", { name: "First select a customer" });
  }

  get pickerTable(): Locator {
    return this.page.locator("table").filter({ hasText: "In Stock Qty." });
  }

  /** Each stock row as [#, Iteam Name, In Stock Qty.]. */
  async stockRows(): Promise<string[][]> {
    const rows = await cellTexts(this.pickerTable.locator("tbody tr"));
    return rows.map((row) => row.slice(0, 3));
  }

  /** Types a number of pieces in the item's row and presses its "Add". */
  async pick(itemName: string, quantity: string): Promise<void> {
    await this.quantityField(itemName).fill(quantity);
    await this.pressAdd(itemName);
  }

  private pickForm(itemName: string): Locator {
    return this.page.getByRole("form", { name: `Add ${itemName}`, exact: true });
  }

  quantityField(itemName: string): Locator {
    return this.pickForm(itemName).getByPlaceholder("Qty");
  }

  async pressAdd(itemName: string): Promise<void> {
    await this.pickForm(itemName).getByRole("button", { name: "Add" }).click();
  }

  // The editor

  get editorTable(): Locator {
    return this.page.locator("#root table").filter({ hasText: "Lab. Charge" });
  }

  /** A full-width row of the editor, found by the label it starts with. */
  row(label: string): Locator {
    return this.editorTable.locator("tr").filter({ hasText: label });
  }

  async rowText(label: string): Promise<string> {
    return (await this.row(label).first().innerText()).replace(/\s+/g, " ").trim();
  }

  private get lineRows(): Locator {
    return this.editorTable.locator("tbody tr.border-0");
  }

  /** Each line row's cells: the typed text for a field, the shown text otherwise. */
  lines(): Promise<string[][]> {
    return cellTexts(this.lineRows);
  }

  private line(number: number): Locator {
    return this.lineRows.nth(number - 1);
  }

  /** How many times line `number` shows `text`, as a field's message. */
  countTextInLine(number: number, text: string): Promise<number> {
    return this.line(number).getByText(text).count();
  }

  /** How many times the editor shows `text`, as a field's message. */
  countTextInEditor(text: string): Promise<number> {
    return this.editorTable.getByText(text).count();
  }

  async enter(number: number, entry: LineEntry): Promise<void> {
    for (const [key, placeholder] of LINE_FIELDS) {
      const text = entry[key];
      if (text !== undefined) await this.line(number).getByPlaceholder(placeholder).fill(text);
    }
  }

  /** Line `number`'s field for `entry` ("weight", "panni", "tunch" or "laborRate"). */
  lineField(number: number, entry: keyof LineEntry): Locator {
    const placeholder = LINE_FIELDS.find(([key]) => key === entry)![1];
    return this.line(number).getByPlaceholder(placeholder);
  }

  /** The label of the editor's field that holds the focus, or "" when none does. */
  focusedField(): Promise<string> {
    return this.page.evaluate(() =>
      document.activeElement instanceof HTMLInputElement
        ? (document.activeElement.getAttribute("aria-label") ?? "")
        : "",
    );
  }

  /** The warnings under the lines whose figures come out below 0. */
  lineWarnings(): Promise<string[]> {
    return this.editorTable.locator("tr.line-warning").allInnerTexts();
  }

  /** The cells of line `number` shown as below 0 ("Net Wt.", "Fine", "Lab. Charge"). */
  markedCells(number: number): Promise<string[]> {
    return this.line(number).locator("td.text-danger").allInnerTexts();
  }

  /** The notice that a Save was stored, while it shows. */
  get savedNotice(): Locator {
    return this.page.getByRole("status").filter({ hasText: /^Saved: invoice for/ });
  }

  /** The labels of the payment fields marked as holding the last invoice's values. */
  keptPayments(): Promise<string[]> {
    return this.editorTable
      .locator("input[data-kept]")
      .evaluateAll((fields) => fields.map((field) => field.getAttribute("aria-label") ?? ""));
  }

  /** The notice that the invoice left open at the last close is back, while it shows. */
  get restoredNotice(): Locator {
    return this.page.getByRole("status").filter({ hasText: /is back, with \d+ lines?\.$/ });
  }

  async removeLine(number: number): Promise<void> {
    await this.line(number)
      .getByRole("button", { name: `Remove line ${number}` })
      .click();
  }

  paymentField(label: "Pay (Fine) :" | "Bhaw :" | "Pay (Cash) :"): Locator {
    return this.editorTable.getByLabel(label, { exact: true });
  }

  async pay(payment: { fine?: string; bhaw?: string; cash?: string }): Promise<void> {
    if (payment.fine !== undefined) await this.paymentField("Pay (Fine) :").fill(payment.fine);
    if (payment.bhaw !== undefined) await this.paymentField("Bhaw :").fill(payment.bhaw);
    if (payment.cash !== undefined) await this.paymentField("Pay (Cash) :").fill(payment.cash);
  }

  get onDateLabel(): Locator {
    return this.page.getByRole("button", { name: "On Date :" });
  }

  get onDateField(): Locator {
    return this.page.getByLabel("On Date", { exact: true });
  }

  async openPreview(): Promise<void> {
    await this.previewButton.click();
    await this.preview.shown();
  }
}

/** The invoice preview dialog. */
export class PreviewDialog extends Dialog {
  protected get dialog(): Locator {
    return this.page.getByRole("dialog");
  }

  private get table(): Locator {
    return this.dialog.locator("table");
  }

  /** The warnings shown above the invoice, on screen only. */
  warnings(): Promise<string[]> {
    return this.dialog.getByRole("note").locator("div").allInnerTexts();
  }

  /** Each row of the invoice table as the texts of its cells. */
  rows(): Promise<string[][]> {
    return cellTexts(this.table.locator("tr"));
  }

  get saveButton(): Locator {
    return this.dialog.getByRole("button", { name: "Save" });
  }

  async save(): Promise<void> {
    await this.saveButton.click();
    await this.closed();
  }

  /** "Print": the invoice table goes to the print dialog. */
  async print(): Promise<void> {
    await this.dialog.getByRole("button", { name: "Print" }).click();
  }

  async close(): Promise<void> {
    await this.dialog.getByRole("button", { name: "Close", exact: true }).click();
    await this.closed();
  }
}
