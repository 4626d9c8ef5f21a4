// Build-time shaping of the page shell:
// - the Bootstrap 5.3.0 sheet from the npm package is shipped inside the
//   program and linked directly, after checking that it is byte for byte the
//   sheet Bootstrap publishes (its SHA-384 digest). The page needs no network:
//   a sheet linked from a CDN holds the first screen back until the network
//   answers, and a shop's network that is down but not unplugged answers only
//   when its name lookup times out, seconds later;
// - the built index.html keeps one fixed order (Bootstrap's sheet, module
//   script, our own style sheet, then the root element) so our five rules
//   always come after Bootstrap's.
import { createHash } from "node:crypto";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import type { Plugin } from "vite";

export const BOOTSTRAP_PATH = "assets/bootstrap-5.3.0.min.css";
/** The digest Bootstrap publishes for bootstrap@5.3.0/dist/css/bootstrap.min.css. */
export const BOOTSTRAP_SHA384 =
  "sha384-9ndCyUaIbzAi2FUVXJi0CjmCapSmO7SnpJef0486qhLnuZ2cdeRhO02iuK6FUUVM";

export function sriSha384(bytes: Uint8Array): string {
  return "sha384-" + createHash("sha384").update(bytes).digest("base64");
}

/** Bootstrap's sheet from the npm package, once checked against the published digest. */
function bootstrapSheet(): Buffer {
  const require = createRequire(import.meta.url);
  const bytes = readFileSync(require.resolve("bootstrap/dist/css/bootstrap.min.css"));
  const actual = sriSha384(bytes);
  if (actual !== BOOTSTRAP_SHA384)
    throw new Error(
      `bootstrap.min.css from the npm package has ${actual}, not ${BOOTSTRAP_SHA384}`,
    );
  return bytes;
}

const BOOTSTRAP_LINK = `<link rel="stylesheet" href="/${BOOTSTRAP_PATH}" />`;

export function pageShell(): Plugin {
  return {
    name: "varnello-page-shell",
    // the development server serves the same sheet under the same path
    configureServer(server) {
      server.middlewares.use(`/${BOOTSTRAP_PATH}`, (_request, response) => {
        response.setHeader("Content-Type", "text/css");
        response.end(bootstrapSheet());
      });
    },
    transformIndexHtml: {
      order: "post",
      handler(html) {
        if (!html.includes("</title>")) throw new Error("index.html: the title is missing");
        return html.replace("</title>", `</title>\n    ${BOOTSTRAP_LINK}`);
      },
    },
    generateBundle() {
      this.emitFile({ type: "asset", fileName: BOOTSTRAP_PATH, source: bootstrapSheet() });
    },
  };
}

// Runs last: put the module script and our style sheet right after
// Bootstrap's, in that order, each on a line of its own.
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
        out = out.replace(BOOTSTRAP_LINK, `${BOOTSTRAP_LINK}${tags}`);
        return out;
      },
    },
  };
}
