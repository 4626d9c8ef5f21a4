import { readFileSync } from "node:fs";
import react from "@vitejs/plugin-react";
import { defineConfig } from "vitest/config";
import { pageShell, pageShellOrder } from "./build/pageShell.ts";
import { prerenderHome } from "./build/prerender.ts";

// The program's version is written once, in VERSION, which the host's build reads too.
const programVersion = readFileSync(new URL("../VERSION", import.meta.url), "utf8").trim();

const define = { __PROGRAM_VERSION__: JSON.stringify(programVersion) };

export default defineConfig({
  define,
  plugins: [react(), pageShell(), prerenderHome(define), pageShellOrder()],
  server: { port: 1420, strictPort: true },
  // the workers (restore files, spreadsheets), named as the page's own scripts are
  worker: {
    format: "es",
    rolldownOptions: {
      output: {
        hashCharacters: "hex",
        entryFileNames: "assets/[name]-[hash:8].js",
        chunkFileNames: "assets/[name]-[hash:8].js",
      },
    },
  },
  build: {
    outDir: "dist",
    emptyOutDir: true,
    assetsInlineLimit: 0,
    // our five rules are shipped exactly as written
    cssMinify: false,
    modulePreload: { polyfill: false },
    rolldownOptions: {
      output: {
        hashCharacters: "hex",
        entryFileNames: "assets/[name]-[hash:8].js",
        chunkFileNames: "assets/[name]-[hash:8].js",
        assetFileNames: "assets/[name]-[hash:8][extname]",
      },
    },
  },
  test: {
    include: ["src/**/*.test.ts", "build/**/*.test.ts", "e2e/support/**/*.test.ts"],
    environment: "node",
  },
});
