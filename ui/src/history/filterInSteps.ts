// The history narrowed to a customer and a range of days, a step at a time:
// the first search over a hundred thousand invoices reads every name for
// the first time (and, across the two scripts, how it sounds), which holds
// the page's thread for far too long in one go, at every keystroke.
import { useEffect, useState } from "react";
import { inSteps, nextTask, STEP_MS } from "../lib/nextTask";
import type { InvoiceRecord } from "../store/records";
import { historyFiltered, keepsAll, type HistoryFilter } from "./dayBook";

/**
 * The records historyFiltered gives, found in steps of about `stepMs` with
 * the page handling what waits between them (a machine's speed decides how
 * many records a step looks at); undefined once `going` says they are not
 * wanted any more.
 */
export async function historyFilteredInSteps(
  records: readonly InvoiceRecord[],
  filter: HistoryFilter,
  going: () => boolean,
  yieldTo: () => Promise<void>,
  stepMs = STEP_MS,
): Promise<readonly InvoiceRecord[] | undefined> {
  if (keepsAll(filter)) return records;
  const found: InvoiceRecord[] = [];
  const done = await inSteps(
    records.length,
    (start, end) => found.push(...historyFiltered(records.slice(start, end), filter)),
    { going, yieldTo, stepMs },
  );
  return done ? found : undefined;
}

/**
 * The listed records the filter keeps, found in steps. While a new list or
 * filter is being looked through, what was shown last stays shown; a filter
 * that keeps every record gives the list at once.
 */
export function useHistoryFiltered(
  listed: readonly InvoiceRecord[],
  filter: HistoryFilter,
): readonly InvoiceRecord[] {
  const [found, setFound] = useState<{
    of: readonly InvoiceRecord[];
    filter: HistoryFilter;
    records: readonly InvoiceRecord[];
  }>();
  const all = keepsAll(filter);
  useEffect(() => {
    if (all) return;
    let wanted = true;
    void historyFilteredInSteps(listed, filter, () => wanted, nextTask).then((records) => {
      if (records) setFound({ of: listed, filter, records });
    });
    return () => {
      wanted = false;
    };
  }, [listed, filter, all]);
  const [shownLast, setShownLast] = useState(listed);
  const current = found && found.of === listed && found.filter === filter;
  const shown = all ? listed : current ? found.records : shownLast;
  if (shown !== shownLast) setShownLast(shown);
  return shown;
}
