// Shops are often offline. The page links Bootstrap from a CDN; when that
// sheet did not load, link the identical copy that ships inside the program,
// placed right after the CDN link so the page's own rules still come later.
export const FALLBACK_HREF = "/assets/bootstrap-5.3.0.min.css";

function bootstrapApplied(): boolean {
  return getComputedStyle(document.documentElement).getPropertyValue("--bs-blue").trim() !== "";
}

/** Links the embedded copy; settles once it has loaded (or failed to). */
function linkFallback(cdnLink: HTMLLinkElement | null): Promise<void> {
  if (document.querySelector(`link[href="${FALLBACK_HREF}"]`)) return Promise.resolve();
  const link = document.createElement("link");
  link.rel = "stylesheet";
  link.href = FALLBACK_HREF;
  const settled = new Promise<void>((resolve) => {
    link.onload = () => resolve();
    link.onerror = () => resolve();
  });
  if (cdnLink) cdnLink.after(link);
  else document.head.prepend(link);
  return settled;
}

/**
 * Makes sure Bootstrap applies. Settles at once when the CDN sheet did, else
 * when the embedded copy has loaded, so the page is never drawn unstyled.
 */
export function ensureBootstrap(): Promise<void> {
  const cdnLink = document.querySelector<HTMLLinkElement>('link[rel="stylesheet"][integrity]');
  // A module script runs only once the style sheets before it have loaded or
  // failed, so by now the CDN sheet has either been applied or it never will.
  // Only its rules tell: a sheet that failed to load still has an (empty)
  // style sheet object in Chromium.
  if (bootstrapApplied()) return Promise.resolve();
  return linkFallback(cdnLink);
}
