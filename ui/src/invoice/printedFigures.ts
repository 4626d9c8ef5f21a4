// What the A5 invoice and the receipt print below the lines, in the words
// of the invoice table: fine weights as stored, rupees with paise and the
// Indian grouping; and how the A5 invoice shares its lines among pages.
import type { InvoiceSnapshot, PurchaseLine } from "../store/records";
import { readDecimal, rupeesText, storedText, toFixed3 } from "../lib/values";
import { netPosition } from "./settlement";

export interface Figure {
  label: string;
  value: string;
}

// the sign and its figure never part at the end of a row
const rupees = (value: unknown) => `₹\u00a0${rupeesText(value)}`;

/** The previous accounts; a cash side that is absent or empty shows as 0, as on the table. */
export function previousAccounts(invoice: InvoiceSnapshot): Figure[] {
  const fine = invoice.pFine ?? {};
  const cash = invoice.pCash ?? {};
  return [
    { label: "Purana Fine Jama", value: storedText(fine.jama) },
    { label: "Purana Fine Baki", value: storedText(fine.baki) },
    { label: "Purana Cash Jama", value: rupees(cash.jama ?? 0) },
    { label: "Purana Cash Baki", value: rupees(cash.baki ?? 0) },
  ];
}

/** An amount without its sign, and the side of the account it stands on. */
function sided(amount: string, value: number): string {
  return `${amount} ${value > 0 ? "Jama" : "Baki"}`;
}

/**
 * The previous fine turned into cash at the rate, when the invoice turned it
 * (a rate was given, and the previous fine account was not settled): the
 * step between the figures above it and the new cash account, which the
 * paper would otherwise leave out. Five and a quarter of fine held for the
 * customer at Bhaw 75000 is ₹ 393.75 in the customer's favour.
 */
export function previousFineInCash(invoice: InvoiceSnapshot): Figure[] | undefined {
  const bhaw = readDecimal(invoice.bhaw);
  const fine = netPosition(invoice.pFine ?? {});
  if (!(bhaw !== 0 && Number.isFinite(bhaw) && Number.isFinite(fine))) return undefined;
  const worth = (fine * bhaw) / 1000;
  if (toFixed3(fine) === "0.000" || rupeesText(Math.abs(worth)) === "0.00") return undefined;
  return [
    { label: "Purana Fine", value: sided(toFixed3(Math.abs(fine)), fine) },
    { label: "Purana Fine in Cash", value: sided(rupees(Math.abs(worth)), worth) },
  ];
}

/**
 * The totals, payments, remaining and new accounts, a group to a row, with
 * the previous fine turned into cash where the invoice turned it; the
 * invoice's date and time with the remaining, as on the table, unless the
 * print shows it at its head.
 */
export function settlementFigures(invoice: InvoiceSnapshot, dateAtHead = false): Figure[][] {
  const total = invoice.total ?? {};
  const fine = invoice.nFine ?? {};
  const cash = invoice.nCash ?? {};
  const converted = previousFineInCash(invoice);
  return [
    [
      { label: "Total Fine", value: storedText(total.fine) },
      { label: "Total Amount", value: rupees(total.amount) },
      { label: "Total Labour", value: rupees(total.labor) },
    ],
    [
      { label: "Pay (Fine)", value: storedText(invoice.payFine) },
      { label: "Bhaw", value: rupees(invoice.bhaw) },
      { label: "Pay (Cash)", value: rupees(invoice.payCash) },
    ],
    ...(converted ? [converted] : []),
    [
      { label: "Remaining Fine", value: storedText(invoice.remainFine) },
      { label: "Remaining Cash", value: rupees(invoice.remainCash) },
      ...(dateAtHead ? [] : [{ label: "Date/Time", value: storedText(invoice.newDate) }]),
    ],
    [
      { label: "Naya Fine Jama", value: storedText(fine.jama) },
      { label: "Naya Fine Baki", value: storedText(fine.baki) },
      { label: "Naya Cash Jama", value: rupees(cash.jama) },
      { label: "Naya Cash Baki", value: rupees(cash.baki) },
    ],
  ];
}

/** A line's figures in the table's columns, after its number; rupees grouped. */
export function lineFigures(line: Partial<PurchaseLine>): string[] {
  return [
    storedText(line.name),
    storedText(line.addedQty),
    storedText(line.wt),
    storedText(line.panni),
    storedText(line.net_wt),
    storedText(line.tunch),
    storedText(line.fine),
    rupeesText(line.laborRate),
    rupeesText(line.laborCharge),
  ];
}

/**
 * How many lines an A5 page holds: the first page also holds the heads, and
 * the last the totals; a page of lines alone holds the most. Kept low enough
 * that a line whose name runs to two rows still leaves the page room.
 */
export const A5_LINES = { only: 10, first: 16, middle: 18, last: 12 };

/**
 * The lines [start, end) of each A5 page. The totals always share the last
 * page with at least one line, so no page holds totals alone.
 */
export function a5Pages(count: number, lines = A5_LINES): [start: number, end: number][] {
  if (count <= lines.only) return [[0, count]];
  const pages: [number, number][] = [];
  let start = 0;
  let room = lines.first;
  while (start === 0 || count - start > lines.last) {
    const end = Math.min(start + room, count - 1);
    pages.push([start, end]);
    start = end;
    room = lines.middle;
  }
  pages.push([start, count]);
  return pages;
}
