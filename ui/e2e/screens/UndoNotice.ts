import type { Locator, Page } from "playwright-core";

/** The notice a delete leaves for ten seconds, "Asha deleted" with "Undo". */
export class UndoNotice {
  constructor(
    readonly page: Page,
    readonly text: string,
  ) {}

  private get notice(): Locator {
    return this.page.getByRole("alert", { name: this.text, exact: true });
  }

  async shown(): Promise<void> {
    await this.notice.waitFor();
  }

  isShown(): Promise<boolean> {
    return this.notice.isVisible();
  }

  /** Waits until the notice has gone, `ms` at the most. */
  async gone(ms?: number): Promise<void> {
    await this.notice.waitFor({ state: "hidden", timeout: ms });
  }

  async undo(): Promise<void> {
    await this.notice.getByRole("button", { name: "Undo" }).click();
    await this.gone();
  }
}
