import type { ReactNode } from "react";
import type { PrintOnDemand } from "./usePrintOnDemand";

/** Holds what is printed, drawn only while it is being printed and never shown on screen. */
export function OffScreen({
  printing,
  contentRef,
  children,
}: Pick<PrintOnDemand, "printing" | "contentRef"> & { children: ReactNode }) {
  if (!printing) return null;
  return (
    <div style={{ display: "none" }}>
      <div ref={contentRef}>{children}</div>
    </div>
  );
}
