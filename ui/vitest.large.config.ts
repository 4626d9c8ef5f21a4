// Long scenarios at a busy shop's size (e2e/large/*.large.ts), in headless
// Chromium against the built page in dist/ (build it first). They take many
// minutes and gigabytes, so neither `npm run e2e` nor `make test` runs them:
// `npm run e2e:large` or `make test-large` does. One browser at a time.
import { defineConfig } from "vitest/config";

export default defineConfig({
  test: {
    include: ["e2e/large/**/*.large.ts"],
    environment: "node",
    fileParallelism: false,
    // the test keeps whole stores to compare with what comes back
    execArgv: ["--max-old-space-size=8192"],
    testTimeout: 30 * 60_000,
    hookTimeout: 10 * 60_000,
  },
});
