import type { Locator, Page } from "playwright-core";

/** A modal dialog over a screen: it opens, shows, and closes again. */
export abstract class Dialog {
  constructor(readonly page: Page) {}

  protected abstract get dialog(): Locator;

  async shown(): Promise<void> {
    await this.dialog.waitFor();
  }

  isOpen(): Promise<boolean> {
    return this.dialog.isVisible();
  }

  async closed(): Promise<void> {
    await this.dialog.waitFor({ state: "hidden" });
  }
}
