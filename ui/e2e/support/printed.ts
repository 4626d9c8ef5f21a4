// What the print dialog would be handed: the print frame's document at the
// moment its print() is called. The page prints by copying what it prints
// into a frame of its own; the frame's print() is replaced before it runs,
// so no dialog opens.
import type { Page } from "playwright-core";
import { waitingFor } from "./waits";

export interface Printed {
  /** The printed document, whole. */
  html: string;
  /** The text of each printed page the page laid out, or the body's text when it laid out none. */
  pages: string[];
  /** The font the printed body is set in. */
  font: string;
  /** Whether every face of the program's font that the printed text needs had loaded. */
  fontsLoaded: boolean;
}

/** The font that ships inside the program, in which every print is set. */
export const PRINT_FONT = '"Noto Sans Devanagari", sans-serif';

/** Starts watching for the next print; the promise settles once the print frame would print. */
export async function nextPrint(page: Page): Promise<() => Promise<Printed>> {
  const printed = page.evaluate(
    (family) =>
      new Promise<Printed>((resolve) => {
        new MutationObserver((changes, observer) => {
          for (const change of changes) {
            for (const node of change.addedNodes) {
              if (!(node instanceof HTMLIFrameElement)) continue;
              observer.disconnect();
              node.addEventListener("load", () => {
                const frame = node.contentWindow!;
                frame.print = () => {
                  const doc = frame.document;
                  const sections = [...doc.querySelectorAll("section")];
                  const text = doc.body.textContent ?? "";
                  resolve({
                    html: doc.documentElement.outerHTML,
                    pages: (sections.length > 0 ? sections : [doc.body]).map((el) =>
                      (el as HTMLElement).innerText.replace(/[ \t]+/g, " "),
                    ),
                    font: frame.getComputedStyle(doc.body).fontFamily,
                    fontsLoaded: ["400", "700"].every((weight) =>
                      doc.fonts.check(`${weight} 16px ${family}`, text),
                    ),
                  });
                };
              });
            }
          }
        }).observe(document.body, { childList: true });
      }),
    PRINT_FONT.split(",")[0],
  );
  return () => waitingFor("the print frame to print", printed);
}
