import { mkdtemp, readFile, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { Download, Locator, Page } from "playwright-core";
import { firstCells } from "./firstCells";
import type { StoreName } from "../support/inventory.mjs";
import { ShopRestoreDialog } from "./ShopRestoreDialog";

/** A downloaded backup: the name it was saved under and its bytes as UTF-8 text. */
export interface Downloaded {
  name: string;
  text: string;
}

/** A downloaded whole-shop backup: its name and its bytes. */
export interface DownloadedShop {
  name: string;
  bytes: Buffer;
}

/** The backup page, as a shopkeeper uses it. */
export class BackupScreen {
  readonly restoreDialog: ShopRestoreDialog;

  constructor(readonly page: Page) {
    this.restoreDialog = new ShopRestoreDialog(page);
  }

  async open(): Promise<void> {
    await this.page.goto("/BackUp");
    await this.shown();
  }

  /** Waits until the page is drawn (its stores may still be read). */
  async shown(): Promise<void> {
    await this.page.getByRole("heading", { name: "Upload JSON file here" }).waitFor();
  }

  /** The page's headings, top to bottom. */
  headings(): Promise<string[]> {
    return this.page.locator(".wrapper h3, .wrapper h4").allInnerTexts();
  }

  get fileField(): Locator {
    return this.page.getByLabel("Backup file");
  }

  private downloadLink(store: StoreName): Locator {
    return this.page
      .locator("table tbody tr")
      .filter({ has: this.page.getByRole("cell", { name: store, exact: true }) })
      .getByRole("button", { name: "Download" });
  }

  /**
   * Waits until the store's "Download" offers its file: the page has read
   * the store and made the file, which takes long for a large store, so
   * `ms` bounds the wait (by default the context's own bound for a step).
   */
  async downloadReady(store: StoreName, ms?: number): Promise<void> {
    await this.downloadLink(store).and(this.page.locator("[href]")).waitFor({ timeout: ms });
  }

  /** The address of the file the store's "Download" offers now. */
  offeredFile(store: StoreName): Promise<string | null> {
    return this.downloadLink(store).getAttribute("href");
  }

  /** Waits until the store's "Download" offers another file than `offered`, `ms` at the most. */
  async newFileOffered(store: StoreName, offered: string | null, ms?: number): Promise<void> {
    const other = offered === null ? "[href]" : `[href]:not([href=${JSON.stringify(offered)}])`;
    await this.downloadLink(store).and(this.page.locator(other)).waitFor({ timeout: ms });
  }

  /**
   * Clicks the store's "Download" once it offers its file (waiting `readyMs`
   * at the most, see downloadReady), and reads what was saved.
   */
  async download(store: StoreName, readyMs?: number): Promise<Downloaded> {
    const download = await this.startDownload(store, readyMs);
    const path = await download.path();
    return { name: download.suggestedFilename(), text: await readFile(path, "utf8") };
  }

  /** Downloads the store's file into `folder` under the name the page gives it; returns its path. */
  async saveDownload(store: StoreName, folder: string, readyMs?: number): Promise<string> {
    const download = await this.startDownload(store, readyMs);
    const path = join(folder, download.suggestedFilename());
    await download.saveAs(path);
    return path;
  }

  private async startDownload(store: StoreName, readyMs?: number): Promise<Download> {
    await this.downloadReady(store, readyMs);
    const [download] = await Promise.all([
      this.page.waitForEvent("download"),
      this.downloadLink(store).click(),
    ]);
    return download;
  }

  /**
   * Chooses a file from disk, so that the web view tells its type from its
   * name as it does for the shopkeeper's files.
   */
  async choose(name: string, content: string | Buffer): Promise<void> {
    const folder = await mkdtemp(join(tmpdir(), "varnello-backup-"));
    const path = join(folder, name);
    await writeFile(path, content);
    await this.fileField.setInputFiles(path);
  }

  /** Chooses a file already on disk: the web view reads it from there, however large. */
  async chooseFile(path: string): Promise<void> {
    await this.fileField.setInputFiles(path);
  }

  /** The chosen file's name as the page shows it beside the field; "" when none is. */
  async chosenName(): Promise<string> {
    const name = this.page.getByLabel("Chosen file", { exact: true });
    return (await name.count()) > 0 ? name.innerText() : "";
  }

  async upload(): Promise<void> {
    await this.page.getByRole("button", { name: "UPLOAD" }).click();
  }

  /** The progress of the upload under way, once it has reached `step` ("Storing the records"). */
  async uploadProgress(step: string): Promise<string> {
    const progress = this.page.locator("form").getByRole("status", { name: "Progress" });
    await progress.filter({ hasText: step }).waitFor();
    return progress.innerText();
  }

  /** Cancel of the upload under way: the page answers "Cancelling…". */
  async cancelUpload(): Promise<void> {
    const form = this.page.locator("form");
    await form.getByRole("button", { name: "Cancel" }).click();
    await form.getByText("Cancelling…").waitFor();
  }

  /**
   * Chooses the file, presses "UPLOAD" and follows the bar's link to
   * another screen, all in one task of the page: the screen is gone before
   * the worker can have read the file.
   */
  async uploadAndLeave(name: string, content: string, link: string): Promise<void> {
    await this.page.evaluate(
      ({ name, content, link }) => {
        const field = document.querySelector<HTMLInputElement>('input[aria-label="Backup file"]')!;
        const chosen = new DataTransfer();
        chosen.items.add(new File([content], name, { type: "application/json" }));
        field.files = chosen.files;
        field.dispatchEvent(new Event("change", { bubbles: true }));
        const button = [...document.querySelectorAll("button")].find(
          (b) => b.textContent === "UPLOAD",
        );
        button!.click();
        const away = [...document.querySelectorAll("nav a")].find((a) => a.textContent === link);
        (away as HTMLElement).click();
      },
      { name, content, link },
    );
  }

  /** Chooses the file and presses "UPLOAD". */
  async restore(name: string, content: string | Buffer): Promise<void> {
    await this.choose(name, content);
    await this.upload();
  }

  private get shopSection(): Locator {
    return this.page.getByRole("region", { name: "Whole-shop backups" });
  }

  private get backUpNowButton(): Locator {
    return this.shopSection.getByRole("button", { name: "Back up now" });
  }

  /** "Back up now": into the backup folder in the program's window. */
  async backUpNow(): Promise<void> {
    await this.backUpNowButton.click();
  }

  /** "Back up now" in a plain browser: the whole shop downloaded as one file, `ms` at the most. */
  async downloadShop(ms?: number): Promise<DownloadedShop> {
    const [download] = await Promise.all([
      this.page.waitForEvent("download", { timeout: ms }),
      this.backUpNowButton.click(),
    ]);
    return { name: download.suggestedFilename(), bytes: await readFile(await download.path()) };
  }

  /** Saves the whole shop downloaded with "Back up now" into `folder`; gives its path. */
  async saveShopDownload(folder: string, ms?: number): Promise<string> {
    const [download] = await Promise.all([
      this.page.waitForEvent("download", { timeout: ms }),
      this.backUpNowButton.click(),
    ]);
    const path = join(folder, download.suggestedFilename());
    await download.saveAs(path);
    return path;
  }

  /** What the section says after a backup or a restore, once it says it (`ms` at the most). */
  async shopMessage(ms?: number): Promise<string> {
    const message = this.shopSection.locator(".alert-success, .alert-danger");
    await message.waitFor({ timeout: ms });
    return message.innerText();
  }

  /** Closes the section's message, so that the next can be told apart. */
  async dismissShopMessage(): Promise<void> {
    await this.shopSection.locator(".alert-success, .alert-danger").getByLabel("Close").click();
  }

  /** The section's warning that the last backup failed, or null. */
  async lastFailure(): Promise<string | null> {
    const warning = this.shopSection.locator(".alert-warning");
    return (await warning.count()) ? warning.innerText() : null;
  }

  /** The progress of the whole-shop restore under way, once it has reached `step`. */
  async shopProgress(step: string): Promise<string> {
    const progress = this.shopSection.getByRole("status", { name: "Progress" });
    await progress.filter({ hasText: step }).waitFor();
    return progress.innerText();
  }

  /** Cancel of the whole-shop restore under way: the page answers "Cancelling…". */
  async cancelShopRestore(): Promise<void> {
    await this.shopSection.getByRole("button", { name: "Cancel" }).click();
    await this.shopSection.getByText("Cancelling…").waitFor();
  }

  /** The section's text. */
  shopText(): Promise<string> {
    return this.shopSection.innerText();
  }

  /** The backups listed, newest first: [made, size, stocks, customers, invoices, state]. */
  async backups(): Promise<string[][]> {
    return firstCells(
      this.shopSection.getByRole("table", { name: "Backups" }).locator("tbody tr"),
      6,
    );
  }

  /** Whether the listed backup `name` can be restored. */
  canRestore(name: string): Promise<boolean> {
    return this.shopSection.getByRole("button", { name: `Restore ${name}` }).isEnabled();
  }

  /** The backup folder, as the section shows it. */
  async folder(): Promise<string> {
    return this.shopSection
      .locator("span", { hasText: "Backup folder:" })
      .locator("code")
      .innerText();
  }

  async changeFolder(): Promise<void> {
    await this.shopSection.getByRole("button", { name: "Change folder…" }).click();
  }

  async useDefaultFolder(): Promise<void> {
    await this.shopSection.getByRole("button", { name: "Use the default folder" }).click();
  }

  /** Chooses a whole-shop backup file on disk to restore from; the dialog reads it. */
  async restoreShopFile(path: string): Promise<ShopRestoreDialog> {
    await this.shopSection.getByLabel("Restore from a file").setInputFiles(path);
    await this.restoreDialog.shown();
    return this.restoreDialog;
  }

  /** Starts a restore from the listed backup `name`. */
  async restoreListed(name: string): Promise<ShopRestoreDialog> {
    await this.shopSection.getByRole("button", { name: `Restore ${name}` }).click();
    await this.restoreDialog.shown();
    return this.restoreDialog;
  }
}
