// One headless Chromium per test file (the system's own, never a downloaded
// one), with a fresh profile; every test gets a new context, so each starts
// with an empty Inventory database. The page is shown with reduced motion,
// as a user who asks for it sees it: Bootstrap then draws no transitions,
// so no step waits for a fade. One test (motion.e2e.ts) keeps the motion.
import type { Browser, BrowserContext, Page } from "playwright-core";
import { afterAll, beforeAll, beforeEach, afterEach } from "vitest";
import { launchChromium } from "./chromium.mjs";
import { startPageServer, type PageServer } from "./pageServer.mjs";
import { STEP_MS } from "./waits";

export interface Session {
  origin: string;
  page: Page;
  context: BrowserContext;
  /** Every alert's text, in order. */
  alerts: string[];
  /** Uncaught errors of the page's script. */
  errors: string[];
}

/**
 * Sets up the browser for a test file; the returned session is fresh in each
 * test. With `scrollBars`, the page's scroll bars are drawn and take their room.
 */
export function useBrowser(
  viewport = { width: 1280, height: 800 },
  motion: "reduce" | "no-preference" = "reduce",
  { scrollBars = false } = {},
): Session {
  let server: PageServer;
  let browser: Browser;
  const session = {} as Session;

  beforeAll(async () => {
    server = await startPageServer();
    browser = await launchChromium({ scrollBars });
    session.origin = server.origin;
  });
  afterAll(async () => {
    await browser?.close();
    await server?.close();
  });
  beforeEach(async () => {
    session.context = await browser.newContext({
      viewport,
      baseURL: server.origin,
      reducedMotion: motion,
    });
    // a step that waits longer is stuck: it fails well before the test's
    // own limit, naming what it waited for
    session.context.setDefaultTimeout(STEP_MS);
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
