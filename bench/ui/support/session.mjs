// One headless Chromium against the built page, for a benchmark's whole run.
import { launchChromium } from "../../../ui/e2e/support/chromium.mjs";
import { startPageServer } from "../../../ui/e2e/support/pageServer.mjs";

/**
 * Runs `bench` with a browser context on the page's server (a window of
 * 1280 × 800), and closes both afterwards, however it ends.
 */
export async function withBrowser(bench, contextOptions = {}) {
  const server = await startPageServer();
  const browser = await launchChromium();
  try {
    const context = await browser.newContext({
      viewport: { width: 1280, height: 800 },
      baseURL: server.origin,
      ...contextOptions,
    });
    await bench(context);
  } finally {
    await browser.close();
    await server.close();
  }
}

/** A new tab whose message boxes are closed at once, as OK would. */
export async function newPage(context) {
  const page = await context.newPage();
  page.on("dialog", (dialog) => void dialog.accept());
  return page;
}

/**
 * Waits for the home screen, once it answers: the page's code has taken over
 * the screen the build wrote into the page (until then a click does nothing).
 */
export async function homeAnswers(page, options = {}) {
  await page.locator("#root:not([aria-busy])").waitFor({ state: "attached", ...options });
  await page.getByRole("button", { name: "CUSTOMER" }).waitFor(options);
}
