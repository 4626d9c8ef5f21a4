// A customer's statement (khata): from the opening balance, every saved
// invoice with the fine and cash positions after it, to the closing balance.
// The positions are the ones the invoices stored (their accounts before and
// after); nothing is added up along the way, so no rounding drifts. Where an
// invoice's accounts before differ from those the invoice before it left
// (the customer was edited in between, or a restore changed the record), an
// "Adjusted" row shows the difference, and when the customer's accounts now
// differ from what the last invoice left, a last "Adjusted" row brings the
// balance to them and the statement says so.
import type { Accounts, Cancelling, CustomerRecord, EntryRecord } from "../store/records";
import { toFixed3 } from "../lib/values";
import { inRange, dayKey, isOpen, momentKey, type DayRange } from "../lib/dateRange";
import { amountOf, netPosition } from "../lib/positions";

/** The net positions of both accounts. */
export interface Positions {
  fine: number;
  cash: number;
}

export interface InvoiceRow {
  kind: "invoice";
  /** The invoice's place in the customer's list, from 1, as the list numbers it. */
  number: number;
  /** The entry's date, as stored. */
  date: unknown;
  lines: number;
  netWeight: number;
  fine: number;
  amount: number;
  labour: number;
  payFine: number;
  bhaw: number;
  payCash: number;
  /** The positions after the invoice. */
  balance: Positions;
  /** Its bill number, when it was given one. */
  bill?: string;
  cancelled?: true;
}

/** A receipt or payment without a sale. */
export interface EntryRow {
  kind: "entry";
  number: string;
  date: string;
  entry: EntryRecord["kind"];
  /** What it moved. */
  change: Positions;
  note: string;
  cancelled?: true;
  balance: Positions;
}

/** An invoice or entry cancelled: the accounts put back. */
export interface CancelledRow {
  kind: "cancelled";
  /** The bill or entry number cancelled, if it had one. */
  number: string | undefined;
  date: string;
  reason: string;
  change: Positions;
  balance: Positions;
}

export interface AdjustedRow {
  kind: "adjusted";
  /** What the accounts moved by, outside any invoice. */
  change: Positions;
  balance: Positions;
}

export type StatementRow = InvoiceRow | EntryRow | CancelledRow | AdjustedRow;

export interface Statement {
  /** "Opening balance" at the start of the customer's account, else "Brought forward". */
  openingLabel: "Opening balance" | "Brought forward";
  opening: Positions;
  rows: StatementRow[];
  /**
   * The accounts the last invoice left, when the customer's accounts differ
   * from them and the range reaches today (the change came after it).
   */
  changedSinceLastInvoice?: Positions;
  closing: Positions;
}

interface Placed {
  row: StatementRow;
  /** The day the row belongs to: an invoice's own; an adjustment goes with the invoice after it. */
  day: string | undefined;
}

function positions(fine: unknown, cash: unknown): Positions {
  return { fine: netPosition(fine), cash: netPosition(cash) };
}

/** Whether two positions differ as three decimals show them. */
function differs(a: Positions, b: Positions): boolean {
  return toFixed3(a.fine - b.fine) !== "0.000" || toFixed3(a.cash - b.cash) !== "0.000";
}

function adjusted(from: Positions, to: Positions): AdjustedRow {
  return {
    kind: "adjusted",
    change: { fine: to.fine - from.fine, cash: to.cash - from.cash },
    balance: to,
  };
}

function object(value: unknown): Record<string, unknown> {
  return typeof value === "object" && value !== null ? (value as Record<string, unknown>) : {};
}

function invoiceRow(entry: unknown, number: number): InvoiceRow {
  const invoice = object(object(entry).invoice);
  const lines = Array.isArray(invoice.purchaces) ? invoice.purchaces : [];
  const total = object(invoice.total);
  const marks = {
    ...(typeof invoice.number === "string" ? { bill: invoice.number } : {}),
    ...(invoice.cancelled ? { cancelled: true as const } : {}),
  };
  return {
    ...marks,
    kind: "invoice",
    number,
    date: object(entry).date,
    lines: lines.length,
    netWeight: lines.reduce((sum: number, line) => sum + amountOf(object(line).net_wt), 0),
    fine: amountOf(total.fine),
    amount: amountOf(total.amount),
    labour: amountOf(total.labor),
    payFine: amountOf(invoice.payFine),
    bhaw: amountOf(invoice.bhaw),
    payCash: amountOf(invoice.payCash),
    balance: positions(invoice.nFine, invoice.nCash),
  };
}

/**
 * The customer's statement over the range. `today` ("YYYY-MM-DD") dates a
 * change made since the last invoice, which is known only to have come
 * before now.
 */
export function statementOf(
  customer: Pick<CustomerRecord, "cash" | "fine" | "invoices">,
  range: DayRange,
  today: string,
  customerEntries: readonly EntryRecord[] = [],
): Statement {
  const entries: unknown[] = Array.isArray(customer.invoices) ? customer.invoices : [];
  const others = otherEvents(entries, customerEntries);
  const now = positions(customer.fine, customer.cash);
  const all = events(entries, others);
  const opening = all.length > 0 ? all[0].before : now;

  const placed: Placed[] = [];
  let running = opening;
  all.forEach(({ before, row, date }, i) => {
    const day = dayKey(date);
    if (i > 0 && differs(running, before)) placed.push({ row: adjusted(running, before), day });
    placed.push({ row, day });
    running = row.balance;
  });
  const lastInvoiceLeft = running;
  const changedSince = all.length > 0 && differs(lastInvoiceLeft, now);
  if (changedSince) placed.push({ row: adjusted(lastInvoiceLeft, now), day: today });

  // the rows from the first on or after the range's start to the last on or before its end
  let start = 0;
  let end = placed.length - 1;
  if (!isOpen(range)) {
    const after = { from: range.from, to: "" };
    const before = { from: "", to: range.to };
    start = placed.findIndex(({ day }) => day !== undefined && inRange(day, after));
    if (start < 0) start = placed.length;
    while (end >= 0 && !(placed[end].day !== undefined && inRange(placed[end].day, before))) end--;
  }
  const shown = placed.slice(start, Math.max(start, end + 1)).map(({ row }) => row);
  const broughtForward = start === 0 ? opening : placed[start - 1].row.balance;
  return {
    openingLabel: start === 0 ? "Opening balance" : "Brought forward",
    opening: broughtForward,
    rows: shown,
    changedSinceLastInvoice:
      changedSince && end === placed.length - 1 && start < placed.length
        ? lastInvoiceLeft
        : undefined,
    closing: shown.length > 0 ? shown[shown.length - 1].balance : broughtForward,
  };
}

/** One thing that moved the accounts, in the order they were moved. */
interface Event {
  /** When it was written, to place it among the others. */
  moment: number | undefined;
  /** The date the row shows and the range filters on. */
  date: unknown;
  before: Positions;
  row: StatementRow;
}

const accountsPositions = (accounts: Accounts) => positions(accounts.fine, accounts.cash);

function cancelledEvent(
  number: string | undefined,
  cancelled: Cancelling | undefined,
): Event | undefined {
  if (!cancelled?.before || !cancelled.after) return undefined;
  const before = accountsPositions(cancelled.before);
  const balance = accountsPositions(cancelled.after);
  return {
    moment: momentKey(cancelled.date),
    date: cancelled.date,
    before,
    row: {
      kind: "cancelled",
      number,
      date: cancelled.date,
      reason: cancelled.reason,
      change: { fine: balance.fine - before.fine, cash: balance.cash - before.cash },
      balance,
    },
  };
}

/** The entries and the cancellings, in the order they were written. */
function otherEvents(invoices: readonly unknown[], entries: readonly EntryRecord[]): Event[] {
  const found: Event[] = [];
  for (const entry of entries) {
    const balance = accountsPositions(entry.after);
    found.push({
      moment: momentKey(entry.saved ?? entry.date),
      date: entry.date,
      before: accountsPositions(entry.before),
      row: {
        kind: "entry",
        number: entry.number,
        date: entry.date,
        entry: entry.kind,
        change: { fine: amountOf(entry.change?.fine), cash: amountOf(entry.change?.cash) },
        note: entry.note,
        ...(entry.cancelled ? { cancelled: true as const } : {}),
        balance,
      },
    });
    const cancel = cancelledEvent(entry.number, entry.cancelled);
    if (cancel) found.push(cancel);
  }
  for (const invoice of invoices) {
    const snapshot = object(object(invoice).invoice);
    const number = typeof snapshot.number === "string" ? snapshot.number : undefined;
    const cancel = cancelledEvent(number, snapshot.cancelled as Cancelling | undefined);
    if (cancel) found.push(cancel);
  }
  // stable: those written in the same second keep the order found
  return found.sort((a, b) => (a.moment ?? 0) - (b.moment ?? 0));
}

/**
 * The invoices in the order of their list, with the other events placed
 * before the first invoice written after them.
 */
function events(invoices: readonly unknown[], others: readonly Event[]): Event[] {
  const all: Event[] = [];
  let next = 0;
  invoices.forEach((entry, i) => {
    const invoice = object(object(entry).invoice);
    const moment = momentKey(object(entry).date);
    while (next < others.length && moment !== undefined && (others[next].moment ?? 0) < moment)
      all.push(others[next++]);
    all.push({
      moment,
      date: object(entry).date,
      before: positions(invoice.pFine, invoice.pCash),
      row: invoiceRow(entry, i + 1),
    });
  });
  return all.concat(others.slice(next));
}
