import { mkdtemp, readFile, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { Download, Locator, Page } from "playwright-core";
import type { StoreName } from "../support/inventory.mjs";

/** A downloaded backup: the name it was saved under and its bytes as UTF-8 text. */
export interface Downloaded {
  name: string;
  text: string;
}

/** The backup page, as a shopkeeper uses it. */
export class BackupScreen {
  constructor(readonly page: Page) {}

  async open(): Promise<void> {
    await this.page.goto("/BackUp");
    await this.shown();
  }

  /** Waits until the page is drawn (its stores may still be read). */
  async shown(): Promise<void> {
    await this.page.getByRole("heading", { name: "Upload JSON file here" }).waitFor();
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

  async upload(): Promise<void> {
    await this.page.getByRole("button", { name: "UPLOAD" }).click();
  }

  /** Chooses the file and presses "UPLOAD". */
  async restore(name: string, content: string | Buffer): Promise<void> {
    await this.choose(name, content);
    await this.upload();
  }
}
