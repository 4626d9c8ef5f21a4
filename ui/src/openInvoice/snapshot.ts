// The invoice as "Preview" takes it: the open invoice and the editor's
// figures, as they stand, in the order the saved record keeps them.
import {
  inStoredOrder,
  type ChosenCustomer,
  type InvoiceSnapshot,
  type InvoiceTotals,
  type PurchaseLine,
} from "../store/records";
import { readDecimal } from "../lib/values";

/** What the settlement of the invoice gives: the new accounts and the remainders. */
export type Settled = Pick<
  InvoiceSnapshot,
  "remainFine" | "remainCash" | "newDate" | "nFine" | "nCash"
>;

export interface Payments {
  payFine: number;
  bhaw: number;
  payCash: number;
}

export function invoiceSnapshot(
  customer: ChosenCustomer,
  lines: PurchaseLine[],
  total: InvoiceTotals,
  payments: Payments,
  settlement: Settled,
): InvoiceSnapshot {
  return inStoredOrder({
    customerDetails: customer.customerDetails,
    onDate: customer.date,
    pFine: customer.fine,
    pCash: customer.cash,
    purchaces: lines,
    total,
    payFine: payments.payFine,
    bhaw: payments.bhaw,
    payCash: payments.payCash,
    remainFine: settlement.remainFine,
    remainCash: settlement.remainCash,
    newDate: settlement.newDate,
    nFine: settlement.nFine,
    nCash: settlement.nCash,
  });
}

/** The figures of a line, by the names the invoice's columns give them. */
const LINE_FIGURES = [
  ["addedQty", "Qty."],
  ["wt", "Wt."],
  ["panni", "Panni"],
  ["net_wt", "Net Wt."],
  ["tunch", "Tunch"],
  ["fine", "Fine"],
  ["laborRate", "Lab. Rate"],
  ["laborCharge", "Lab. Charge"],
] as const satisfies readonly (readonly [keyof PurchaseLine, string])[];

/**
 * The first figure of the invoice that is no usable number (one that grew
 * beyond what can be reckoned with, shown as Infinity), named as the invoice
 * names it; undefined when every figure is usable. The previous accounts are
 * the customer's as stored and are not checked here: what they lead to is, in
 * the new accounts.
 */
export function unusableFigure(snapshot: InvoiceSnapshot): string | undefined {
  const figures: [string, unknown][] = [];
  snapshot.purchaces.forEach((line, i) => {
    for (const [key, label] of LINE_FIGURES) figures.push([`${label} of line ${i + 1}`, line[key]]);
  });
  const { total, nFine, nCash } = snapshot;
  figures.push(
    ["Total Fine", total.fine],
    ["Total Amount", total.amount],
    ["Total Labour", total.labor],
    ["Pay (Fine)", snapshot.payFine],
    ["Bhaw", snapshot.bhaw],
    ["Pay (Cash)", snapshot.payCash],
    ["Remaining Fine", snapshot.remainFine],
    ["Remaining Cash", snapshot.remainCash],
    ["Naya Fine Jama", nFine.jama],
    ["Naya Fine Baki", nFine.baki],
    ["Naya Cash Jama", nCash.jama],
    ["Naya Cash Baki", nCash.baki],
  );
  return figures.find(([, value]) => !Number.isFinite(readDecimal(value)))?.[0];
}

/** What the shopkeeper is told when the invoice holds a figure no number can hold. */
export function unusableFigureMessage(figure: string): string {
  return (
    `${figure} is too large to keep accounts with. ` +
    "Correct the numbers typed, then open the preview again."
  );
}
