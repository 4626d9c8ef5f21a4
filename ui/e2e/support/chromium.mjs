// The system's own Chromium, headless, never a downloaded browser.
import { chromium } from "playwright-core";

export const CHROMIUM_ARGS = [
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

/**
 * How long Chromium may take to start: under load (stress-ng --cpu 2) it
 * took 1.9 s at the most; this is about fifteen times that.
 */
export const LAUNCH_MS = 30_000;

/**
 * Playwright adds --headless and a fresh temporary --user-data-dir of its
 * own, and hides the scroll bars; with `scrollBars` they are drawn and take
 * their room, as in the program's window.
 */
export function launchChromium({ scrollBars = false } = {}) {
  return chromium.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: CHROMIUM_ARGS,
    ignoreDefaultArgs: scrollBars ? ["--hide-scrollbars"] : undefined,
    timeout: LAUNCH_MS,
  });
}
