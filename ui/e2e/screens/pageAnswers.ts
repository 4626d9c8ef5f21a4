import type { Page } from "playwright-core";

/**
 * Waits until the page answers: its code has taken over the home screen
 * that the build wrote into the page, on which a click does nothing.
 */
export async function pageAnswers(page: Page): Promise<void> {
  await page.locator("#root:not([aria-busy])").waitFor({ state: "attached" });
}
