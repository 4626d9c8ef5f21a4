import type { Locator, Page } from "playwright-core";

export interface CustomerEntry {
  name?: string;
  phone?: string;
  cashJama?: string;
  cashBaki?: string;
  fineJama?: string;
  fineBaki?: string;
}

const FIELDS: [keyof CustomerEntry, string][] = [
  ["name", "Name"],
  ["phone", "Phone Number"],
  ["cashJama", "Cash Jama"],
  ["cashBaki", "Cash Baki"],
  ["fineJama", "Fine Jama"],
  ["fineBaki", "Fine Baki"],
];

/** The customer register, as a shopkeeper uses it. */
export class CustomersScreen {
  constructor(readonly page: Page) {}

  async open(): Promise<void> {
    await this.page.goto("/customers");
    await this.page.getByRole("button", { name: "Add New Customer" }).waitFor();
  }

  get table(): Locator {
    return this.page.locator("table");
  }

  get emptyBox(): Locator {
    return this.page.getByRole("heading", { name: "No customer in records, please add customers" });
  }

  get dialog(): Locator {
    return this.page.getByRole("dialog");
  }

  /** The drawn rows of the table, each as its cells' texts (without the actions). */
  async rows(): Promise<string[][]> {
    const rows = this.page.locator("table tbody tr:not([aria-hidden])");
    return rows.evaluateAll((trs) =>
      trs.map((tr) => [...tr.querySelectorAll("td")].slice(0, 9).map((td) => td.textContent ?? "")),
    );
  }

  row(phone: string): Locator {
    return this.page
      .locator("table tbody tr")
      .filter({ has: this.page.locator("td:nth-child(4)", { hasText: new RegExp(`^${phone}$`) }) });
  }

  async fill(entry: CustomerEntry): Promise<void> {
    for (const [key, label] of FIELDS) {
      const value = entry[key];
      if (value !== undefined) await this.dialog.getByLabel(label, { exact: true }).fill(value);
    }
  }

  /** Opens the form with "Add New Customer", types what is given and submits. */
  async addCustomer(entry: CustomerEntry): Promise<void> {
    await this.page.getByRole("button", { name: "Add New Customer" }).click();
    await this.fill(entry);
    await this.dialog.getByRole("button", { name: "Add", exact: true }).click();
    await this.dialog.waitFor({ state: "hidden" });
  }

  async openEdit(phone: string): Promise<void> {
    await this.row(phone).getByRole("button", { name: "Edit" }).click();
    await this.dialog.waitFor();
  }

  /** Edits the customer with this phone, typing only the fields given. */
  async editCustomer(phone: string, changes: CustomerEntry): Promise<void> {
    await this.openEdit(phone);
    await this.fill(changes);
    await this.dialog.getByRole("button", { name: "Edit", exact: true }).click();
    await this.dialog.waitFor({ state: "hidden" });
  }

  async deleteCustomer(phone: string): Promise<void> {
    await this.row(phone).getByRole("button", { name: "Delete" }).click();
  }

  async makeInvoice(phone: string): Promise<void> {
    await this.row(phone).getByRole("button", { name: "Make Invoice" }).click();
  }

  /** "Show" on the customer's row: the list of their saved invoices. */
  async showInvoices(phone: string): Promise<void> {
    await this.row(phone).getByRole("button", { name: "Show" }).click();
    await this.invoiceList.waitFor();
  }

  get invoiceList(): Locator {
    const title = this.page.locator(".modal-title", { hasText: /^Invoices$/ });
    return this.page.getByRole("dialog").filter({ has: title });
  }

  /** The invoice list's rows as [#, Date]. */
  invoiceListRows(): Promise<string[][]> {
    return this.invoiceList
      .locator("tbody tr")
      .evaluateAll((trs) =>
        trs.map((tr) =>
          [...tr.querySelectorAll("td")].slice(0, 2).map((td) => td.textContent ?? ""),
        ),
      );
  }

  get searchBox(): Locator {
    return this.page.getByPlaceholder("Search by phone number");
  }

  async search(text: string): Promise<void> {
    await this.searchBox.fill(text);
    await this.page.getByRole("button", { name: "Search", exact: true }).click();
  }

  async clearSearch(): Promise<void> {
    await this.page.getByRole("button", { name: "Clear search" }).click();
  }
}
