// Lint for the page (src/), its end-to-end tests (e2e/) and its build
// plugins (build/): TypeScript's recommended rules everywhere, the hooks
// rules for the components, and in src/ the rule that keeps the folders'
// imports pointing down:
//
//   main.tsx  ->  frame  ->  features  ->  openInvoice  ->  widgets, store  ->  lib
//
// frame is the root: the routes, the navigation bar, and what starts with
// the page (the automatic backups); it holds every screen, and nothing but
// main.tsx imports it. A feature (home, customers, stocks, invoice,
// history, backup, accounts, settings, sheets) may use the open invoice,
// widgets, store and lib, and only these other features: invoice holds the
// stock picker, customers and history show saved invoices in the invoice
// preview, customers shows a customer's statement, and home tells how the
// backups stand. sheets reads and writes spreadsheets (import and export)
// for the registers, the accounts and the history, and backs the shop up
// before an import as backup does before a restore. openInvoice (the
// customer chosen and the lines being written, with their draft) uses store
// and lib; widgets use lib only, and so does store (the database, the
// record layouts and every write); lib (the values' forms, days, finding
// customers, an account's position, an operation's outcome, the screens'
// paths) uses libraries only.
import js from "@eslint/js";
import { defineConfig } from "eslint/config";
import boundaries from "eslint-plugin-boundaries";
import reactHooks from "eslint-plugin-react-hooks";
import globals from "globals";
import tseslint from "typescript-eslint";

const FEATURES = [
  "customers",
  "stocks",
  "invoice",
  "history",
  "backup",
  "accounts",
  "settings",
  "sheets",
  "home",
  "entries",
  "log",
];

/** The features each feature may import; the arrows go one way only. */
const FEATURE_USES = {
  invoice: ["stocks"],
  customers: ["invoice", "accounts", "sheets", "entries"],
  entries: ["invoice", "accounts"],
  log: ["accounts", "backup", "sheets"],
  stocks: ["sheets"],
  history: ["invoice", "sheets", "accounts"],
  accounts: ["sheets"],
  sheets: ["backup"],
  home: ["backup"],
};

/** The layers below the features, each with the layers it may import. */
const FLOORS = {
  openInvoice: ["store", "lib"],
  widgets: ["lib"],
  store: ["lib"],
  lib: [],
};

const feature = (name) => ({ element: { type: "feature", captured: { feature: name } } });

export default defineConfig(
  { ignores: ["dist/", "node_modules/"] },
  js.configs.recommended,
  tseslint.configs.recommended,
  {
    files: ["**/*.{js,mjs,ts,tsx,mts}"],
    languageOptions: { globals: { ...globals.node } },
  },
  {
    // src runs in the web view; e2e hands functions to the page to run there
    files: ["src/**", "e2e/**"],
    languageOptions: { globals: { ...globals.browser } },
  },
  {
    // functions that the page's drivers put in front of their own scripts,
    // so every top-level declaration is there to be used elsewhere
    files: ["e2e/**/*InPage.js"],
    languageOptions: { sourceType: "script" },
    rules: { "@typescript-eslint/no-unused-vars": ["error", { vars: "local" }] },
  },
  {
    files: ["src/**/*.{ts,tsx}"],
    ...reactHooks.configs.flat.recommended,
  },
  {
    files: ["src/**/*.{ts,tsx}"],
    plugins: { boundaries },
    settings: {
      "import/resolver": { typescript: { project: "./tsconfig.json" } },
      "boundaries/elements": [
        { type: "frame", pattern: "src/frame", partialMatch: false, stopMatching: true },
        ...Object.keys(FLOORS).map((type) => ({
          type,
          pattern: `src/${type}`,
          partialMatch: false,
          stopMatching: true,
        })),
        {
          type: "feature",
          pattern: `src/{${FEATURES.join(",")}}`,
          partialMatch: false,
          capture: ["feature"],
        },
      ],
      "boundaries/files": [{ category: "main", pattern: "src/main.tsx" }],
    },
    rules: {
      // every file of src belongs to a layer
      "boundaries/no-unknown-files": "error",
      "boundaries/dependencies": [
        "error",
        {
          default: "disallow",
          policies: [
            {
              from: { file: { categories: "main" } },
              allow: [{ to: { element: { types: ["frame", "store"] } } }],
            },
            {
              from: { element: { type: "frame" } },
              allow: [{ to: { element: { types: ["feature", ...Object.keys(FLOORS)] } } }],
            },
            {
              from: { element: { type: "feature" } },
              allow: [{ to: { element: { types: Object.keys(FLOORS) } } }],
            },
            ...Object.entries(FEATURE_USES).map(([from, uses]) => ({
              from: feature(from),
              allow: uses.map((used) => ({ to: feature(used) })),
            })),
            ...Object.entries(FLOORS)
              .filter(([, uses]) => uses.length > 0)
              .map(([type, uses]) => ({
                from: { element: { type } },
                allow: [{ to: { element: { types: uses } } }],
              })),
          ],
        },
      ],
    },
  },
);
