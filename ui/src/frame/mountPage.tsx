import { StrictMode, useEffect } from "react";
import { createRoot, hydrateRoot } from "react-dom/client";
import { BrowserRouter } from "react-router";
import { PageRoutes } from "./PageRoutes";

/**
 * Clears the root's `aria-busy`, which the home screen written at build
 * carries until the page's code has taken it over: from then on it answers
 * (assistive technology, and the tests, wait for this).
 */
function Answering({ root }: { root: HTMLElement }) {
  useEffect(() => root.removeAttribute("aria-busy"), [root]);
  return null;
}

/** Starts the page in `root`, taking over the home screen the build wrote there, if any. */
export function mountPage(root: HTMLElement): void {
  const page = (
    <StrictMode>
      <BrowserRouter>
        <PageRoutes />
        <Answering root={root} />
      </BrowserRouter>
    </StrictMode>
  );
  if (root.hasChildNodes()) hydrateRoot(root, page);
  else createRoot(root).render(page);
}
