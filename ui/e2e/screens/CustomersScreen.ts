import { EntryDialog } from "./EntryDialog";
import type { Locator, Page } from "playwright-core";
import { firstCells } from "./firstCells";
import { CustomerForm, type CustomerEntry } from "./CustomerForm";
import { DeleteQuestion } from "./DeleteQuestion";
import { exportFrom, type Downloaded } from "./exportMenu";
import { openImportDialog, type ImportDialog } from "./ImportDialog";
import { InvoiceList } from "./InvoiceList";
import { InvoiceScreen } from "./InvoiceScreen";

export type { CustomerEntry } from "./CustomerForm";

/** The customer register, as a shopkeeper uses it. */
export class CustomersScreen {
  readonly invoiceList: InvoiceList;

  constructor(readonly page: Page) {
    this.invoiceList = new InvoiceList(page);
  }

  async open(): Promise<void> {
    await this.page.goto("/customers");
    await this.shown();
  }

  /** Waits until the register is drawn (its rows may still be read). */
  async shown(): Promise<void> {
    await this.addButton.waitFor();
  }

  private get addButton(): Locator {
    return this.page.getByRole("button", { name: "Add New Customer" });
  }

  get table(): Locator {
    return this.page.locator("table");
  }

  /** The first drawn row of the list. */
  get firstRow(): Locator {
    return this.page.locator("table tbody tr[data-index]").first();
  }

  get emptyBox(): Locator {
    return this.page.getByRole("heading", { name: "No customer in records, please add customers" });
  }

  /** The texts of the table's column headers. */
  headers(): Promise<string[]> {
    return this.table.locator("th").allInnerTexts();
  }

  /** The drawn rows of the table, each as its cells' texts (without the actions). */
  rows(): Promise<string[][]> {
    return firstCells(this.page.locator("table tbody tr:not([aria-hidden])"), 9);
  }

  private row(phone: string): Locator {
    return this.page
      .locator("table tbody tr")
      .filter({ has: this.page.locator("td:nth-child(4)", { hasText: new RegExp(`^${phone}$`) }) });
  }

  /** Exports the register as shown, in the format chosen. */
  exportRegister(format: "xlsx" | "csv"): Promise<Downloaded> {
    return exportFrom(this.page, this.page.locator("body"), "Export", format);
  }

  /** Opens the import with "Import". */
  openImport(): Promise<ImportDialog> {
    return openImportDialog(this.page);
  }

  /** Opens the empty form with "Add New Customer". */
  async openAddForm(): Promise<CustomerForm> {
    await this.addButton.click();
    return this.formShown();
  }

  /** Opens the form with "Add New Customer", types what is given and submits. */
  async addCustomer(entry: CustomerEntry): Promise<void> {
    const form = await this.openAddForm();
    await form.fill(entry);
    await form.submitAndClose();
  }

  /** Opens the form of the customer with this phone with its "Edit". */
  async openEdit(phone: string): Promise<CustomerForm> {
    await this.row(phone).getByRole("button", { name: "Edit" }).click();
    return this.formShown();
  }

  /** Edits the customer with this phone, typing only the fields given. */
  async editCustomer(phone: string, changes: CustomerEntry): Promise<void> {
    const form = await this.openEdit(phone);
    await form.fill(changes);
    await form.submitAndClose();
  }

  private async formShown(): Promise<CustomerForm> {
    const form = new CustomerForm(this.page);
    await form.shown();
    return form;
  }

  /** The four action buttons of the customer's row, in order, and the search's magnifier. */
  actionButtons(phone: string): Locator[] {
    const row = this.row(phone);
    return [
      row.getByRole("button", { name: "Make Invoice" }),
      row.getByRole("button", { name: "Show" }),
      row.getByRole("button", { name: "Edit" }),
      row.getByRole("button", { name: "Delete" }),
    ];
  }

  get searchButton(): Locator {
    return this.page.getByRole("button", { name: "Search", exact: true });
  }

  /** The delete button of a customer at zero with no invoices: it goes at once. */
  async deleteCustomer(phone: string): Promise<void> {
    await this.row(phone).getByRole("button", { name: "Delete" }).click();
  }

  /** The delete button of a customer who owes, is owed or has invoices: the question it asks. */
  async askToDelete(phone: string): Promise<DeleteQuestion> {
    await this.row(phone).getByRole("button", { name: "Delete" }).click();
    const question = new DeleteQuestion(this.page);
    await question.shown();
    return question;
  }

  /** "Make Invoice" on the customer's row: the invoice page, for them. */
  async makeInvoice(phone: string): Promise<InvoiceScreen> {
    await this.row(phone).getByRole("button", { name: "Make Invoice" }).click();
    const invoice = new InvoiceScreen(this.page);
    await invoice.shown();
    return invoice;
  }

  /** "Show" on the customer's row: the list of their saved invoices. */
  async newEntry(phone: string): Promise<EntryDialog> {
    await this.row(phone).getByRole("button", { name: "New entry" }).click();
    const dialog = new EntryDialog(this.page);
    await dialog.dialog.waitFor();
    return dialog;
  }

  async showInvoices(phone: string): Promise<InvoiceList> {
    await this.row(phone).getByRole("button", { name: "Show" }).click();
    await this.invoiceList.shown();
    return this.invoiceList;
  }

  get searchBox(): Locator {
    return this.page.getByPlaceholder("Search by phone number");
  }

  async search(text: string): Promise<void> {
    await this.searchBox.fill(text);
    await this.page.getByRole("button", { name: "Search", exact: true }).click();
  }

  /** Types into the name box: the list narrows as it is typed. */
  async searchByName(text: string): Promise<void> {
    await this.page.getByLabel("Search by name").fill(text);
  }

  async clearSearch(): Promise<void> {
    await this.page.getByRole("button", { name: "Clear search" }).click();
  }
}
