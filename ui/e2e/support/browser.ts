// One headless Chromium per test file (the system's own, never a downloaded
// one), with a fresh profile; every test gets a new context, so each starts
// with an empty Inventory database.
import { chromium, type Browser, type BrowserContext, type Page } from "playwright-core";
import { afterAll, beforeAll, beforeEach, afterEach } from "vitest";
import { startPageServer, type PageServer } from "./pageServer";

export const CHROMIUM_ARGS = [
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

export function launchChromium(): Promise<Browser> {
  // Playwright adds --headless and a temporary --user-data-dir of its own.
  return chromium.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: CHROMIUM_ARGS,
  });
}

export interface Session {
  origin: string;
  page: Page;
  context: BrowserContext;
  /** Every alert's text, in order. */
  alerts: string[];
  /** Uncaught errors of the page's script. */
  errors: string[];
}

/** Sets up the browser for a test file; the returned session is fresh in each test. */
export function useBrowser(viewport = { width: 1280, height: 800 }): Session {
  let server: PageServer;
  let browser: Browser;
  const session = {} as Session;

  beforeAll(async () => {
    server = await startPageServer();
    browser = await launchChromium();
    session.origin = server.origin;
  });
  afterAll(async () => {
    await browser?.close();
    await server?.close();
  });
  beforeEach(async () => {
    session.context = await browser.newContext({ viewport, baseURL: server.origin });
    // fail a step well before the test's own limit, with what it waited for
    session.context.setDefaultTimeout(5_000);
    session.page = await session.context.newPage();
    session.alerts = [];
    session.errors = [];
    session.page.on("pageerror", (error) => session.errors.push(error.message));
    session.page.on("dialog", (dialog) => {
      session.alerts.push(dialog.message());
      void dialog.accept();
    });
  });
  afterEach(async () => {
    await session.context?.close();
  });
  return session;
}
