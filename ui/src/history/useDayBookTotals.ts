import { useEffect, useState } from "react";
import type { EntryRecord, InvoiceRecord } from "../store/records";
import { nextTask } from "../lib/nextTask";
import {
  dayBookTotalsInSteps,
  entryTotalsInSteps,
  type DayBookTotals,
  type EntryTotals,
  type HistoryFilter,
} from "./dayBook";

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

/**
 * The totals of the entries the filter keeps, found in steps once every
 * entry has been read; undefined until then, and while a new list or filter
 * is being looked through.
 */
export function useEntryTotals(
  entries: readonly EntryRecord[] | undefined,
  complete: boolean,
  filter: HistoryFilter,
): EntryTotals | undefined {
  const [summed, setSummed] = useState<{
    of: readonly EntryRecord[];
    filter: HistoryFilter;
    totals: EntryTotals;
  }>();
  useEffect(() => {
    if (!entries || !complete) return;
    let wanted = true;
    void entryTotalsInSteps(entries, filter, { going: () => wanted }).then((totals) => {
      if (totals) setSummed({ of: entries, filter, totals });
    });
    return () => {
      wanted = false;
    };
  }, [entries, complete, filter]);
  const current = complete && summed?.of === entries && summed?.filter === filter;
  return current ? summed?.totals : undefined;
}
