import { useEffect, useState } from "react";
import type { InvoiceRecord } from "../store/records";
import { nextTask } from "../lib/nextTask";
import { dayBookTotalsInSteps, type DayBookTotals } from "./dayBook";

/**
 * The totals of the invoices shown, summed in steps once every invoice has
 * been read; undefined until then, and while a new list is being summed.
 */
export function useDayBookTotals(
  shown: readonly InvoiceRecord[],
  complete: boolean,
): DayBookTotals | undefined {
  const [summed, setSummed] = useState<{ of: readonly InvoiceRecord[]; totals: DayBookTotals }>();
  useEffect(() => {
    if (!complete) return;
    let wanted = true;
    void dayBookTotalsInSteps(shown, () => wanted, nextTask).then((totals) => {
      if (totals) setSummed({ of: shown, totals });
    });
    return () => {
      wanted = false;
    };
  }, [shown, complete]);
  return complete && summed?.of === shown ? summed.totals : undefined;
}
