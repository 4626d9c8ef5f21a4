import type { Locator, Page } from "playwright-core";
import { Dialog } from "./Dialog";

/** The file to import: a name and its bytes, handed to the file field as if chosen. */
export interface ChosenFile {
  name: string;
  buffer: Buffer;
}

/** The import of a register's records from a spreadsheet, step by step. */
export class ImportDialog extends Dialog {
  constructor(page: Page) {
    super(page);
  }

  protected get dialog(): Locator {
    return this.page.getByRole("dialog");
  }

  /** Chooses the file (its bytes, or a path), and waits until it has been read or refused. */
  async choose(file: ChosenFile | string): Promise<void> {
    const field = this.dialog.getByLabel(/file of the/);
    await field.setInputFiles(typeof file === "string" ? file : { ...file, mimeType: "" });
    await this.dialog
      .locator(
        ".alert-danger, [aria-label='First rows of the sheet'], :text('This sheet is empty')",
      )
      .first()
      .waitFor();
  }

  /** What the dialog refused the file with, if it did. */
  refusal(): Promise<string | null> {
    return this.alertText("danger");
  }

  /** The warning about how the file was read, if any. */
  note(): Promise<string | null> {
    return this.alertText("warning");
  }

  private async alertText(variant: string): Promise<string | null> {
    const alert = this.dialog.locator(`.alert-${variant}`);
    return (await alert.count()) > 0 ? alert.first().innerText() : null;
  }

  /** The name of the sheet chosen. */
  chosenSheet(): Promise<string> {
    return this.dialog
      .getByLabel("Sheet", { exact: true })
      .evaluate((select: HTMLSelectElement) => select.selectedOptions[0]?.text ?? "");
  }

  async chooseSheet(name: string): Promise<void> {
    await this.dialog.getByLabel("Sheet", { exact: true }).selectOption({ label: name });
  }

  async chooseHeaderRow(row: number): Promise<void> {
    await this.dialog.getByLabel("Header row").selectOption({ label: `Row ${row}` });
  }

  /** Goes on to the columns, and gives each field's label with the header of its column. */
  async columns(): Promise<[string, string][]> {
    await this.dialog.getByRole("button", { name: "Next: the columns" }).click();
    const fields = this.dialog.locator("select[id^='column-']");
    await fields.first().waitFor();
    return fields.evaluateAll((selects: HTMLSelectElement[]) =>
      selects.map((select): [string, string] => [
        document.querySelector(`label[for='${select.id}']`)?.textContent ?? "",
        select.selectedOptions[0]?.text ?? "",
      ]),
    );
  }

  /** Goes on to the columns (unless there already), and from them to the checked rows. */
  async checkRows(): Promise<void> {
    const next = this.dialog.getByRole("button", { name: "Next: the columns" });
    if (await next.isVisible()) await next.click();
    await this.dialog.getByRole("button", { name: "Check the rows" }).click();
    await this.dialog.getByLabel("Checked rows").waitFor();
  }

  /** The line that counts the rows ready and left out. */
  summary(): Promise<string> {
    return this.dialog.getByRole("status").first().innerText();
  }

  /** Each error kind's heading, as "Not a weight: 1". */
  async errorKinds(): Promise<string[]> {
    return this.dialog.getByLabel("Errors by kind").locator(".fw-bold").allInnerTexts();
  }

  /** The row numbers of the checked rows drawn. */
  async checkedRowNumbers(): Promise<string[]> {
    return this.dialog
      .getByLabel("Checked rows")
      .locator("tbody tr[data-index] th")
      .allInnerTexts();
  }

  /** Imports the good rows and waits for the outcome's message. */
  async importRows(): Promise<string> {
    await this.dialog.getByRole("button", { name: /^Import \d/ }).click();
    const outcome = this.dialog.locator(".alert-success, .alert-danger").first();
    await outcome.waitFor();
    return outcome.innerText();
  }

  /** Downloads the rows left out, and gives the file's name and text. */
  async downloadLeftOut(): Promise<{ name: string; text: string }> {
    const [download] = await Promise.all([
      this.page.waitForEvent("download"),
      this.dialog.getByRole("button", { name: "Download the rows left out" }).click(),
    ]);
    const stream = await download.createReadStream();
    const chunks: Buffer[] = [];
    for await (const chunk of stream) chunks.push(chunk as Buffer);
    return { name: download.suggestedFilename(), text: Buffer.concat(chunks).toString("utf8") };
  }

  async close(): Promise<void> {
    await this.dialog.getByRole("button", { name: "Close" }).last().click();
    await this.closed();
  }
}

/** Opens a register's import with its "Import". */
export async function openImportDialog(page: Page): Promise<ImportDialog> {
  await page.getByRole("button", { name: "Import", exact: true }).click();
  const dialog = new ImportDialog(page);
  await dialog.shown();
  return dialog;
}
