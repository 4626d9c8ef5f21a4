// Lint for the page (src/), its end-to-end tests (e2e/) and its build
// plugins (build/): TypeScript's recommended rules everywhere, the hooks
// rules for the components, and in src/ the rule that keeps the folders'
// imports pointing down:
//
//   main.tsx  ->  frame  ->  features  ->  widgets  ->  store
//
// frame is the root, the routes and the navigation bar; it holds every
// screen. A feature (customers, stocks, invoice, history, backup, accounts,
// settings) may use widgets, store and frame's shared state and route names,
// and only these other features: invoice holds the stock picker, customers
// and history show saved invoices in the invoice preview, customers shows a
// customer's statement and finds customers by name as accounts does, and
// history finds them the same way. widgets may use store only; store uses
// libraries only.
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
  "entries",
  "log",
];

/** The features each feature may import; the arrows go one way only. */
const FEATURE_USES = {
  invoice: ["stocks"],
  customers: ["invoice", "accounts", "entries"],
  entries: ["invoice", "accounts"],
  log: ["accounts", "backup"],
  history: ["invoice", "accounts"],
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
        { type: "widgets", pattern: "src/widgets", partialMatch: false, stopMatching: true },
        { type: "store", pattern: "src/store", partialMatch: false, stopMatching: true },
        {
          type: "feature",
          pattern: `src/{${FEATURES.join(",")}}`,
          partialMatch: false,
          capture: ["feature"],
        },
      ],
      "boundaries/files": [
        { category: "main", pattern: "src/main.tsx" },
        // frame's shared state and route names, which the features use
        { category: "frame-shared", pattern: "src/frame/{sharedState,paths}.ts" },
      ],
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
              allow: [{ to: { element: { types: ["feature", "widgets", "store"] } } }],
            },
            {
              from: { element: { type: "feature" } },
              allow: [
                { to: { element: { types: ["widgets", "store"] } } },
                { to: { file: { categories: "frame-shared" } } },
              ],
            },
            ...Object.entries(FEATURE_USES).map(([from, uses]) => ({
              from: feature(from),
              allow: uses.map((used) => ({ to: feature(used) })),
            })),
            {
              from: { element: { type: "widgets" } },
              allow: [{ to: { element: { type: "store" } } }],
            },
          ],
        },
      ],
    },
  },
);
