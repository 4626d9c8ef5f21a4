import type { Locator, Page } from "playwright-core";
import { exportFrom, type Downloaded } from "./exportMenu";
import { firstCells } from "./firstCells";
import { openImportDialog, type ImportDialog } from "./ImportDialog";
import { StockForm } from "./StockForm";

/** The stock register, as a shopkeeper uses it. */
export class StocksScreen {
  constructor(readonly page: Page) {}

  async open(): Promise<void> {
    await this.page.goto("/stocks");
    await this.shown();
  }

  /** Waits until the register is drawn (its rows may still be read). */
  async shown(): Promise<void> {
    await this.addButton.waitFor();
  }

  private get addButton(): Locator {
    return this.page.getByRole("button", { name: "Add New Item" });
  }

  get emptyBox(): Locator {
    return this.page.getByRole("heading", { name: "No item in stocks, please add items" });
  }

  /** Each row as [S.NO., Item Name, Item Qty.]. */
  rows(): Promise<string[][]> {
    return firstCells(this.page.locator("table tbody tr"), 3);
  }

  private row(number: number): Locator {
    return this.page.locator("table tbody tr").nth(number - 1);
  }

  /** Exports the register, in the format chosen. */
  exportRegister(format: "xlsx" | "csv"): Promise<Downloaded> {
    return exportFrom(this.page, this.page.locator("body"), "Export", format);
  }

  /** Opens the import with "Import". */
  openImport(): Promise<ImportDialog> {
    return openImportDialog(this.page);
  }

  /** Opens the empty form with "Add New Item". */
  async openAddForm(): Promise<StockForm> {
    await this.addButton.click();
    return this.formShown();
  }

  async addItem(name: string, quantity: string): Promise<void> {
    const form = await this.openAddForm();
    await form.fill(name, quantity);
    await form.submitAndClose();
  }

  /** Opens the form of the item in row `number` with its "Edit". */
  async openEdit(number: number): Promise<StockForm> {
    await this.row(number).getByRole("button", { name: "Edit" }).click();
    return this.formShown();
  }

  async editItem(number: number, name?: string, quantity?: string): Promise<void> {
    const form = await this.openEdit(number);
    await form.fill(name, quantity);
    await form.submitAndClose();
  }

  private async formShown(): Promise<StockForm> {
    const form = new StockForm(this.page);
    await form.shown();
    return form;
  }

  async deleteItem(number: number): Promise<void> {
    await this.row(number).getByRole("button", { name: "Delete" }).click();
  }
}
