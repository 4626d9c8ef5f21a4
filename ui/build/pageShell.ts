// Build-time shaping of the page shell:
// - the built index.html keeps one fixed order (Bootstrap link, module script,
//   our own style sheet, then the root element) so our five rules always come
//   after Bootstrap's;
// - the Bootstrap 5.3.0 sheet from the npm package is emitted as the offline
//   fallback, after checking that it is byte for byte the sheet the CDN link's
//   integrity value names.
import { createHash } from "node:crypto";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import type { Plugin } from "vite";

export const BOOTSTRAP_FALLBACK_PATH = "assets/bootstrap-5.3.0.min.css";

export function sriSha384(bytes: Uint8Array): string {
  return "sha384-" + createHash("sha384").update(bytes).digest("base64");
}

export function pageShell(): Plugin {
  let integrity = "";
  return {
    name: "varnello-page-shell",
    apply: "build",
    transformIndexHtml: {
      order: "pre",
      handler(html) {
        const m = /<link[^>]*bootstrap[^>]*integrity="([^"]+)"/s.exec(html);
        if (!m)
          throw new Error("index.html: the Bootstrap link with its integrity value is missing");
        integrity = m[1];
        return html;
      },
    },
    generateBundle() {
      const require = createRequire(import.meta.url);
      const file = require.resolve("bootstrap/dist/css/bootstrap.min.css");
      const bytes = readFileSync(file);
      const actual = sriSha384(bytes);
      if (actual !== integrity) {
        throw new Error(
          `bootstrap.min.css from the npm package has ${actual}, but the page links ${integrity}`,
        );
      }
      this.emitFile({ type: "asset", fileName: BOOTSTRAP_FALLBACK_PATH, source: bytes });
    },
  };
}

// Runs last: put the module script and our style sheet right after the
// Bootstrap link, in that order, each on a line of its own.
export function pageShellOrder(): Plugin {
  return {
    name: "varnello-page-shell-order",
    apply: "build",
    enforce: "post",
    transformIndexHtml: {
      order: "post",
      handler(html) {
        const script = /\s*<script type="module" crossorigin src="([^"]+)"><\/script>/.exec(html);
        const css = /\s*<link rel="stylesheet" crossorigin href="([^"]+)">/.exec(html);
        if (!script || !css) throw new Error("built index.html: script or style sheet not found");
        let out = html.replace(script[0], "").replace(css[0], "");
        const tags =
          `\n    <script type="module" crossorigin src="${script[1]}"></script>` +
          `\n    <link rel="stylesheet" href="${css[1]}">`;
        out = out.replace(/(<link[^>]*bootstrap[^>]*\/>)/s, `$1${tags}`);
        return out;
      },
    },
  };
}
