// The history as a day book: the invoices of a customer (by name or phone)
// over a range of days, and their totals. Each invoice's figures are read
// once and kept while its record is, since a shop's history runs to a
// hundred thousand invoices and the filters follow every keystroke.
import { customerMatches, type CustomerQuery } from "../lib/finding";
import { dayKey, inRange, isOpen, type DayRange } from "../lib/dateRange";
import { amountOf } from "../lib/positions";
import type { InvoiceRecord } from "../store/records";

export interface HistoryFilter {
  customer: CustomerQuery;
  range: DayRange;
}

export interface DayBookTotals {
  invoices: number;
  fine: number;
  amount: number;
  labour: number;
  finePaid: number;
  cashPaid: number;
}

type Figures = Omit<DayBookTotals, "invoices"> & { day: string | undefined };

const read = new WeakMap<InvoiceRecord, Figures>();

/** A stored value's fields, or none when it is no object (a record restored from an odd file). */
export function object(value: unknown): Record<string, unknown> {
  return typeof value === "object" && value !== null ? (value as Record<string, unknown>) : {};
}

function figuresOf(record: InvoiceRecord): Figures {
  let figures = read.get(record);
  if (!figures) {
    const entry = object(record.Invoice);
    const invoice = object(entry.invoice);
    const total = object(invoice.total);
    figures = {
      day: dayKey(entry.date),
      fine: amountOf(total.fine),
      amount: amountOf(total.amount),
      labour: amountOf(total.labor),
      finePaid: amountOf(invoice.payFine),
      cashPaid: amountOf(invoice.payCash),
    };
    read.set(record, figures);
  }
  return figures;
}

/** The records of the customer asked for, saved on the days asked for, in the order given. */
export function historyFiltered(
  records: readonly InvoiceRecord[],
  { customer, range }: HistoryFilter,
): readonly InvoiceRecord[] {
  if (customer.name.name === "" && isOpen(range)) return records;
  return records.filter(
    (record) =>
      inRange(figuresOf(record).day, range) &&
      customerMatches(record.Invoice?.invoice?.customerDetails, customer),
  );
}

/** The count and the sums of the invoices shown; a figure not stored counts 0. */
export function dayBookTotals(records: readonly InvoiceRecord[]): DayBookTotals {
  const totals = { ...NO_TOTALS, invoices: records.length };
  addUp(totals, records, 0, records.length);
  return totals;
}

/** How many invoices are summed in one step: a few milliseconds' work. */
const STEP = 5_000;

/**
 * The same totals, summed a step at a time with the page handling what
 * waits between steps; undefined once `going` says the sum is not wanted
 * any more. A hundred thousand invoices read for the first time take the
 * page's thread for far too long in one go.
 */
export async function dayBookTotalsInSteps(
  records: readonly InvoiceRecord[],
  going: () => boolean,
  yieldTo: () => Promise<void>,
): Promise<DayBookTotals | undefined> {
  const totals = { ...NO_TOTALS, invoices: records.length };
  for (let start = 0; start < records.length; start += STEP) {
    if (start > 0) await yieldTo();
    if (!going()) return undefined;
    addUp(totals, records, start, Math.min(records.length, start + STEP));
  }
  return totals;
}

const NO_TOTALS: DayBookTotals = {
  invoices: 0,
  fine: 0,
  amount: 0,
  labour: 0,
  finePaid: 0,
  cashPaid: 0,
};

/** Adds the figures of records[start, end) to the totals, in order. */
function addUp(
  totals: DayBookTotals,
  records: readonly InvoiceRecord[],
  start: number,
  end: number,
): void {
  for (let i = start; i < end; i++) {
    const figures = figuresOf(records[i]);
    totals.fine += figures.fine;
    totals.amount += figures.amount;
    totals.labour += figures.labour;
    totals.finePaid += figures.finePaid;
    totals.cashPaid += figures.cashPaid;
  }
}
