// One headless Chromium for a long scenario, and as many emptied profiles
// (new browser contexts, each with its own empty Inventory database) as the
// scenario asks for; and the figures it prints.
import type { Browser, BrowserContext, Page } from "playwright-core";
import { afterAll, beforeAll, expect } from "vitest";
import { launchChromium } from "../support/chromium.mjs";
import { startPageServer, type PageServer } from "../support/pageServer.mjs";
import { within } from "../support/waits";

export interface Profile {
  context: BrowserContext;
  page: Page;
  /** Every alert's text, in order. */
  alerts: string[];
  /** Uncaught errors of the page's script, and crashes of the page. */
  errors: string[];
  close(): Promise<void>;
}

/** Steps wait this long at the most for what they look for. */
export const STEP_TIMEOUT = 300_000;

export function useShopBrowser(): { newProfile: () => Promise<Profile> } {
  let server: PageServer;
  let browser: Browser;
  beforeAll(async () => {
    server = await startPageServer();
    browser = await launchChromium();
  });
  afterAll(async () => {
    await browser?.close();
    await server?.close();
  });

  async function newProfile(): Promise<Profile> {
    const context = await browser.newContext({
      viewport: { width: 1280, height: 800 },
      baseURL: server.origin,
      acceptDownloads: true,
    });
    context.setDefaultTimeout(STEP_TIMEOUT);
    const page = await context.newPage();
    const profile: Profile = {
      context,
      page,
      alerts: [],
      errors: [],
      close: () => context.close(),
    };
    page.on("pageerror", (error) => profile.errors.push(error.message));
    page.on("crash", () => profile.errors.push("the page crashed"));
    page.on("dialog", (dialog) => {
      profile.alerts.push(dialog.message());
      void dialog.accept();
    });
    return profile;
  }
  return { newProfile };
}

/** Waits until the page has said something: an alert, an uncaught error or a crash. */
export async function untilSaid(profile: Profile): Promise<void> {
  await expect
    .poll(() => profile.alerts.length + profile.errors.length, {
      ...within(STEP_TIMEOUT, "the page to say something: an alert, an error or a crash"),
      interval: 100,
    })
    .toBeGreaterThan(0);
}

/** Times steps and prints each as it ends, and all of them at the end. */
export class Timings {
  private readonly rows: [string, number][] = [];

  constructor(private readonly title: string) {}

  async time<T>(label: string, step: () => Promise<T>): Promise<T> {
    const start = performance.now();
    const result = await step();
    this.note(label, performance.now() - start);
    return result;
  }

  note(label: string, ms: number): void {
    this.rows.push([label, ms]);
    console.log(`${this.title}: ${label} ${ms.toFixed(0)} ms`);
  }

  print(): void {
    const lines = this.rows.map(
      ([label, ms]) => `  ${label.padEnd(64)} ${(ms / 1000).toFixed(1).padStart(7)} s`,
    );
    console.log([`${this.title}, timings:`, ...lines].join("\n"));
  }
}
