// The history as a day book: the invoices of a customer (by name or phone)
// over a range of days, and their totals. Each invoice's figures are read
// once and kept while its record is, since a shop's history runs to a
// hundred thousand invoices and the filters follow every keystroke.
import { customerMatches, type CustomerQuery } from "../accounts/finding";
import { dayKey, inRange, isOpen, type DayRange } from "../accounts/dateRange";
import { amountOf } from "../accounts/positions";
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

function object(value: unknown): Record<string, unknown> {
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
  { customer, range }: HistoryFilter,
): readonly InvoiceRecord[] {
  if (customer.name === "" && isOpen(range)) return records;
  return records.filter(
    (record) =>
      inRange(figuresOf(record).day, range) &&
      (customerMatches(record.Invoice?.invoice?.customerDetails, customer) ||
        numberMatches(record.Invoice?.invoice?.number, customer.name)),
  );
}

/**
 * The count and the sums of the invoices shown; a figure not stored counts
 * 0, and a cancelled invoice is counted apart and summed nowhere.
 */
export function dayBookTotals(records: readonly InvoiceRecord[]): DayBookTotals {
  const totals = {
    invoices: records.length,
    cancelled: 0,
    fine: 0,
    amount: 0,
    labour: 0,
    finePaid: 0,
    cashPaid: 0,
  };
  for (const record of records) {
    const figures = figuresOf(record);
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
  return totals;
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

/**
 * The entries of the customer asked for on the days asked for, and what
 * they moved: cash and fine in and out, a rate cut counting on both sides.
 */
export function entryTotals(entries: readonly EntryRecord[], filter: HistoryFilter): EntryTotals {
  const totals = {
    entries: 0,
    cancelled: 0,
    cashReceived: 0,
    cashPaid: 0,
    fineReceived: 0,
    fineGiven: 0,
  };
  const all = filter.customer.name === "" && isOpen(filter.range);
  for (const entry of entries) {
    if (
      !all &&
      !(
        inRange(dayKey(entry.date), filter.range) &&
        (customerMatches(entry.customerDetails, filter.customer) ||
          numberMatches(entry.number, filter.customer.name))
      )
    )
      continue;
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
