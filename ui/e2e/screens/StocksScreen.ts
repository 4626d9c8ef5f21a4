import type { Locator, Page } from "playwright-core";

/** The stock register, as a shopkeeper uses it. */
export class StocksScreen {
  constructor(readonly page: Page) {}

  async open(): Promise<void> {
    await this.page.goto("/stocks");
    await this.page.getByRole("button", { name: "Add New Item" }).waitFor();
  }

  get dialog(): Locator {
    return this.page.getByRole("dialog");
  }

  get emptyBox(): Locator {
    return this.page.getByRole("heading", { name: "No item in stocks, please add items" });
  }

  /** Each row as [S.NO., Item Name, Item Qty.]. */
  async rows(): Promise<string[][]> {
    return this.page
      .locator("table tbody tr")
      .evaluateAll((trs) =>
        trs.map((tr) =>
          [...tr.querySelectorAll("td")].slice(0, 3).map((td) => td.textContent ?? ""),
        ),
      );
  }

  row(number: number): Locator {
    return this.page.locator("table tbody tr").nth(number - 1);
  }

  async fill(name: string | undefined, quantity: string | undefined): Promise<void> {
    if (name !== undefined) await this.dialog.getByLabel("Item Name").fill(name);
    if (quantity !== undefined) await this.dialog.getByLabel("Item Qty.").fill(quantity);
  }

  async submit(): Promise<void> {
    await this.dialog.locator("button[type=submit]").click();
  }

  async addItem(name: string, quantity: string): Promise<void> {
    await this.page.getByRole("button", { name: "Add New Item" }).click();
    await this.fill(name, quantity);
    await this.submit();
    await this.dialog.waitFor({ state: "hidden" });
  }

  async openEdit(number: number): Promise<void> {
    await this.row(number).getByRole("button", { name: "Edit" }).click();
    await this.dialog.waitFor();
  }

  async editItem(number: number, name?: string, quantity?: string): Promise<void> {
    await this.openEdit(number);
    await this.fill(name, quantity);
    await this.submit();
    await this.dialog.waitFor({ state: "hidden" });
  }

  async deleteItem(number: number): Promise<void> {
    await this.row(number).getByRole("button", { name: "Delete" }).click();
  }
}
