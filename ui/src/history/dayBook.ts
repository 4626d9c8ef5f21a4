// The history as a day book: the invoices of a customer (by name or phone)
// over a range of days, and their totals. Each invoice's figures are read
// once and kept while its record is, since a shop's history runs to a
// hundred thousand invoices and the filters follow every keystroke.
import { customerMatches, type CustomerQuery, type FoundDetails } from "../lib/finding";
import { dayKey, inRange, isOpen, type DayRange } from "../lib/dateRange";
import { inSteps, type Steps } from "../lib/nextTask";
import { amountOf } from "../lib/positions";
import type { EntryRecord, InvoiceRecord } from "../store/records";

export interface HistoryFilter {
  customer: CustomerQuery;
  range: DayRange;
}

export interface DayBookTotals {
  invoices: number;
  /** Of those, cancelled: listed, and left out of every sum. */
  cancelled: number;
  fine: number;
  amount: number;
  labour: number;
  finePaid: number;
  cashPaid: number;
}

type Figures = Omit<DayBookTotals, "invoices" | "cancelled"> & {
  day: string | undefined;
  cancelled: boolean;
};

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
      cancelled: invoice.cancelled !== undefined,
    };
    read.set(record, figures);
  }
  return figures;
}

/** Whether a bill number holds the query (folded to lower case), as typed in the search box. */
export function numberMatches(number: unknown, query: string): boolean {
  return query !== "" && typeof number === "string" && number.toLowerCase().includes(query);
}

/** The records of the customer asked for, saved on the days asked for, in the order given. */
export function historyFiltered(
  records: readonly InvoiceRecord[],
  filter: HistoryFilter,
): readonly InvoiceRecord[] {
  if (keepsAll(filter)) return records;
  return records.filter((record) => kept(filter, figuresOf(record).day, record.Invoice?.invoice));
}

/**
 * The count and the sums of the invoices shown; a figure not stored counts
 * 0, and a cancelled invoice is counted apart and summed nowhere.
 */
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
  cancelled: 0,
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
    if (figures.cancelled) {
      totals.cancelled++;
      continue;
    }
    totals.fine += figures.fine;
    totals.amount += figures.amount;
    totals.labour += figures.labour;
    totals.finePaid += figures.finePaid;
    totals.cashPaid += figures.cashPaid;
  }
}

/** The day book's totals of the entries made without a sale. */
export interface EntryTotals {
  entries: number;
  /** Of those, cancelled: counted apart, summed nowhere. */
  cancelled: number;
  cashReceived: number;
  cashPaid: number;
  fineReceived: number;
  fineGiven: number;
}

/** The entries of the customer (or of the number) asked for, made on the days asked for. */
export function entriesFiltered(
  entries: readonly EntryRecord[],
  filter: HistoryFilter,
): readonly EntryRecord[] {
  if (keepsAll(filter)) return entries;
  return entries.filter((entry) => kept(filter, dayKey(entry.date), entry));
}

/** Whether the filter keeps every record: nothing to narrow. */
export function keepsAll({ customer, range }: HistoryFilter): boolean {
  return customer.name.name === "" && isOpen(range);
}

/**
 * Whether a record made on `day` for `made.customerDetails`, numbered
 * `made.number`, is one the filter keeps: on its days, and of its customer
 * or holding the number typed.
 */
function kept(
  { customer, range }: HistoryFilter,
  day: string | undefined,
  made: { customerDetails?: FoundDetails; number?: unknown } | undefined,
): boolean {
  return (
    inRange(day, range) &&
    (customerMatches(made?.customerDetails, customer) ||
      numberMatches(made?.number, customer.name.name))
  );
}

/**
 * The entries of the customer asked for on the days asked for, and what
 * they moved: cash and fine in and out, a rate cut counting on both sides.
 * Found in steps (see inSteps), so that the first search over many entries,
 * which reads how every name sounds, never holds the page's thread for
 * long; undefined once `going` says they are not wanted any more.
 */
export async function entryTotalsInSteps(
  entries: readonly EntryRecord[],
  filter: HistoryFilter,
  steps: Steps,
): Promise<EntryTotals | undefined> {
  const totals = noEntries();
  const done = await inSteps(
    entries.length,
    (start, end) => addEntries(totals, entriesFiltered(entries.slice(start, end), filter)),
    steps,
  );
  return done ? totals : undefined;
}

const noEntries = (): EntryTotals => ({
  entries: 0,
  cancelled: 0,
  cashReceived: 0,
  cashPaid: 0,
  fineReceived: 0,
  fineGiven: 0,
});

/** Adds the figures of the entries to the totals. */
function addEntries(totals: EntryTotals, entries: readonly EntryRecord[]): EntryTotals {
  for (const entry of entries) {
    totals.entries++;
    if (entry.cancelled) {
      totals.cancelled++;
      continue;
    }
    const cash = amountOf(entry.change?.cash);
    const fine = amountOf(entry.change?.fine);
    if (cash > 0) totals.cashReceived += cash;
    else totals.cashPaid -= cash;
    if (fine > 0) totals.fineReceived += fine;
    else totals.fineGiven -= fine;
  }
  return totals;
}
