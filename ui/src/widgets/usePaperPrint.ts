// Printing one element on the paper its layout is made for. The print
// facility copies the element into a frame of its own with the page's style
// sheets; before that frame goes to the print dialog:
// - it is set in the program's own font, whose faces are fetched only when
//   drawn, and the print waits until those its text needs have loaded (a
//   bounded wait: past it, the print goes on in whatever font there is);
// - the paper is set: a CSS page rule for a browser, and for the program,
//   whose web view takes its paper from the print dialog's page setup, the
//   same paper asked of the window's host for this one print.
import { useRef, type RefObject } from "react";
import { useReactToPrint } from "react-to-print";
import { loadPrintFonts } from "./printFont";
import { useWindowHost, type Paper, type PaperRequest, type WindowHost } from "./windowHost";

const MM_PER_PX = 25.4 / 96;

/** The CSS page rule of a paper, added to the printed frame; none for the dialog's own. */
export function pageRule(request: PaperRequest): string | undefined {
  switch (request.paper) {
    case "a5":
      return "@page { size: A5 portrait; margin: 0 }";
    case "receipt80":
      return `@page { size: 80mm ${request.heightMm}mm; margin: 0 }`;
    default:
      return undefined;
  }
}

async function printFrame(frame: HTMLIFrameElement, paper: Paper, host: WindowHost) {
  const doc = frame.contentDocument!;
  await loadPrintFonts(doc);
  const printed = doc.body.firstElementChild;
  // the receipt's length once its fonts are in, and a millimetre to spare
  const request: PaperRequest =
    paper === "receipt80"
      ? {
          paper,
          heightMm: Math.ceil((printed?.getBoundingClientRect().height ?? 0) * MM_PER_PX) + 1,
        }
      : { paper };
  const rule = pageRule(request);
  if (rule) doc.head.appendChild(doc.createElement("style")).textContent = rule;
  // a host that cannot set the paper leaves it to the print dialog
  await host.setPaper(request);
  frame.contentWindow!.print();
}

/** What a print may also be given: its document's title, and what to do once it is done. */
export interface PaperPrintOptions {
  documentTitle?: string;
  /** Called once the print dialog has had the print, or the print failed. */
  onDone?: () => void;
}

/** Prints the element of `contentRef` on the paper named at each call. */
export function usePaperPrint(
  contentRef: RefObject<Element | null>,
  { documentTitle, onDone }: PaperPrintOptions = {},
): (paper: Paper) => void {
  const paper = useRef<Paper>("default");
  const host = useWindowHost();
  const print = useReactToPrint({
    contentRef,
    documentTitle,
    onAfterPrint: onDone,
    onPrintError: onDone,
    print: (frame) => printFrame(frame, paper.current, host),
  });
  return (chosen) => {
    paper.current = chosen;
    print();
  };
}
