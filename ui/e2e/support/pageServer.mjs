// Serves the built page the way the program's host does: the exact file,
// else the path with ".html", else the path's "index.html", else the page
// itself, so a reload at any screen's path starts the page again there.
// Plain JavaScript, so the benchmarks under bench/ can use it as well.
import { readFile } from "node:fs/promises";
import { createServer } from "node:http";
import { extname, join, normalize } from "node:path";

const CONTENT_TYPES = {
  ".html": "text/html",
  ".js": "text/javascript",
  ".css": "text/css",
  ".svg": "image/svg+xml",
  ".woff2": "font/woff2",
};

export const DIST = join(import.meta.dirname, "..", "..", "dist");

/** The files a request path may be answered with, in the order tried. */
export function candidates(rawPath) {
  let path = rawPath.split(/[?#]/, 1)[0];
  if (path.endsWith("/")) path = path.slice(0, -1);
  try {
    path = decodeURIComponent(path);
  } catch {
    // an invalid escape is looked up as it stands
  }
  path = path === "" ? "index.html" : path.slice(1);
  return [path, `${path}.html`, `${path}/index.html`, "index.html"];
}

async function firstFile(names) {
  for (const name of names) {
    // Never leave the built folder, whatever the path says.
    const file = normalize(join(DIST, name));
    if (!file.startsWith(DIST + "/")) continue;
    try {
      return [file, await readFile(file)];
    } catch {
      // try the next fallback
    }
  }
  return undefined;
}

export async function startPageServer() {
  const server = createServer(async (request, response) => {
    const found = await firstFile(candidates(request.url ?? "/"));
    if (!found) {
      response.writeHead(404).end();
      return;
    }
    const [file, bytes] = found;
    response.writeHead(200, {
      "Content-Type": CONTENT_TYPES[extname(file)] ?? "application/octet-stream",
      "Cache-Control": "no-store",
    });
    response.end(bytes);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  return {
    origin: `http://127.0.0.1:${port}`,
    close: () => new Promise((resolve) => server.close(() => resolve())),
  };
}
