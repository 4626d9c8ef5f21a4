// Shops are often offline. The page links Bootstrap from a CDN; when that
// sheet did not load, link the identical copy that ships inside the program,
// placed right after the CDN link so the page's own rules still come later.
export const FALLBACK_HREF = "/assets/bootstrap-5.3.0.min.css";

function bootstrapApplied(): boolean {
  return getComputedStyle(document.documentElement).getPropertyValue("--bs-blue").trim() !== "";
}

function linkFallback(cdnLink: HTMLLinkElement | null): void {
  if (document.querySelector(`link[href="${FALLBACK_HREF}"]`)) return;
  const link = document.createElement("link");
  link.rel = "stylesheet";
  link.href = FALLBACK_HREF;
  if (cdnLink) cdnLink.after(link);
  else document.head.prepend(link);
}

export function ensureBootstrap(): void {
  const cdnLink = document.querySelector<HTMLLinkElement>('link[rel="stylesheet"][integrity]');
  // A module script runs only once the style sheets before it have loaded or
  // failed, so by now the CDN sheet has either been applied or it never will.
  if (bootstrapApplied()) return;
  if (cdnLink?.sheet) return;
  linkFallback(cdnLink);
}
