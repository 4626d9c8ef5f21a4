// Run by the build (build/prerender.ts), not by the page: the home screen's
// markup, written into index.html so that the window can paint it before
// the page's code has run.
import { StrictMode } from "react";
import { renderToString } from "react-dom/server";
import { StaticRouter } from "react-router";
import { PageRoutes } from "./PageRoutes";

export function prerenderHome(): string {
  return renderToString(
    <StrictMode>
      <StaticRouter location="/">
        <PageRoutes />
      </StaticRouter>
    </StrictMode>,
  );
}
