// Writes the home screen into the built index.html, rendered by the page's
// own components, so that the window paints it before the page's code has
// run; the page then hydrates it (src/main.tsx).
import react from "@vitejs/plugin-react";
import { createServer, type Plugin } from "vite";

export const EMPTY_ROOT = '<div id="root"></div>';

/** `define`: the page's build-time constants, which the home screen's modules read too. */
export function prerenderHome(define: Record<string, string> = {}): Plugin {
  return {
    name: "varnello-prerender-home",
    apply: "build",
    transformIndexHtml: {
      order: "post",
      async handler(html) {
        if (!html.includes(EMPTY_ROOT)) throw new Error("index.html: the empty root is missing");
        const server = await createServer({
          configFile: false,
          define,
          plugins: [react()],
          logLevel: "error",
          appType: "custom",
          server: { middlewareMode: true, hmr: false, ws: false },
        });
        try {
          const page = (await server.ssrLoadModule("/src/frame/prerender.tsx")) as {
            prerenderHome: () => string;
          };
          // busy until the page's code has taken the screen over
          const root = `<div id="root" aria-busy="true">${page.prerenderHome()}</div>`;
          return html.replace(EMPTY_ROOT, root);
        } finally {
          await server.close();
        }
      },
    },
  };
}
