// Printing a long list: its printed pages are drawn only when "Print" is
// pressed (a dues list runs to thousands of rows), printed as the invoice
// is (on the print dialog's own paper, in the program's own font), and let
// go once the print dialog is done.
import { useEffect, useEffectEvent, useRef, useState } from "react";
import { printedShopName } from "./printedPages";
import { usePaperPrint } from "./usePaperPrint";

export interface PrintOnDemand {
  /** Whether the printed pages are to be drawn (off screen) now. */
  printing: boolean;
  /** Put on the element that holds the printed pages. */
  contentRef: React.RefObject<HTMLDivElement | null>;
  print: () => void;
  /** The name the printed pages carry at their top. */
  shopName: string;
}

/**
 * `documentTitle` names the printed document (and the file, when printed to
 * one); `shop` is the shop's settings, undefined until they have been read,
 * which a print waits for. Read them as the screen opens, so that a print
 * need not wait.
 */
export function usePrintOnDemand(
  documentTitle: string,
  shop: { name: string } | undefined,
): PrintOnDemand {
  const [printing, setPrinting] = useState(false);
  const contentRef = useRef<HTMLDivElement>(null);
  const paperPrint = usePaperPrint(contentRef, {
    documentTitle,
    onDone: () => setPrinting(false),
  });
  const printDrawn = useEffectEvent(() => paperPrint("default"));
  const ready = printing && shop !== undefined;
  useEffect(() => {
    if (ready) printDrawn();
  }, [ready]);
  return {
    printing: ready,
    contentRef,
    print: () => setPrinting(true),
    shopName: printedShopName(shop),
  };
}
