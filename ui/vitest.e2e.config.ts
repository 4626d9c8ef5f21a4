// The screens end to end in headless Chromium, against the built page in
// dist/ (build it first). Two files run at a time, each with a browser and a
// page server of its own (on a free port), and temporary folders of its own.
import { defineConfig } from "vitest/config";
import { STEP_MS, TEST_MS } from "./e2e/support/waits";

export default defineConfig({
  test: {
    include: ["e2e/**/*.e2e.ts"],
    environment: "node",
    maxWorkers: 2,
    // bounds measured under load: see e2e/support/waits.ts; a test with a
    // large restore or read adds that work's own bound to TEST_MS
    testTimeout: TEST_MS,
    expect: { poll: { timeout: STEP_MS } },
    // Chromium's start (LAUNCH_MS in chromium.mjs), or a new context and tab
    hookTimeout: 60_000,
  },
});
