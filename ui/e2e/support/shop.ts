// A busy shop's records, made the same way every time, shaped as the page
// stores them: customers whose accounts mix the value forms the program
// writes (numbers, typed texts, fixed3 texts, the empty text), some with
// saved invoices in their record and most without the key; stock items; and
// two years of saved invoices in key order.
import dayjs from "dayjs";
import type { Amount, CustomerRecord, InvoiceRecord, StockItem } from "../../src/store/records";
import { invoiceRecord, savedInvoice } from "./invoices";

const DATE_TIME = "DD/MM/YYYY, h:mm:ss a";
/** Sides of accounts in every form the program stores them in. */
const SIDES: Amount[] = [0, 12.5, "1500.50", "", "2.345", "125.000", 636.567, "0"];
const NAMES = ["सीता देवी ज्वैलर्स", "Ravi ₹ Gold", "Asha Jewellers", "लक्ष्मी सोनी", "Meena"];
const ITEMS = ["Ring 22K", "पायल", "Chain", "Kada ₹", "Jhumka", "Mangalsutra"];

/** Every customer's phone: distinct as text and as a number (the search reads it as one). */
export function phoneOf(index: number): string {
  return index % 10 === 3 ? `0${8_000_000_000 + index}` : String(9_000_000_000 + index * 13);
}

export function dateTimeOn(start: string, days: number, seconds: number): string {
  return dayjs(start).add(days, "day").add(seconds, "second").format(DATE_TIME);
}

/** The i-th customer (from 0), its key i + 1. */
export function shopCustomer(i: number): CustomerRecord {
  const customerDetails = { name: `${NAMES[i % NAMES.length]} ${i + 1}`, p_no: phoneOf(i) };
  const record: CustomerRecord = {
    customerDetails,
    cash: { jama: SIDES[i % 8], baki: SIDES[(i * 3 + 1) % 8] },
    fine: { jama: SIDES[(i + 2) % 8], baki: SIDES[(i * 5 + 3) % 8] },
    date: dateTimeOn("2025-06-01", i % 200, 36_000 + (i % 3_600)),
    id: i + 1,
  };
  // one in four has saved invoices; one in a hundred an empty list
  if (i % 4 === 0)
    record.invoices = Array.from({ length: 1 + (i % 3) }, (_, n) =>
      savedInvoice(customerDetails, dateTimeOn("2025-01-01", i % 150, 40_000 + n * 600), ITEMS[n]),
    );
  else if (i % 100 === 1) record.invoices = [];
  return record;
}

export function shopCustomers(count: number): CustomerRecord[] {
  return Array.from({ length: count }, (_, i) => shopCustomer(i));
}

export function stockName(i: number): string {
  return `${ITEMS[i % ITEMS.length]} ${i + 1}`;
}

/** Stock items, a few at 0 or below and a few with the count as text, as a restore may leave. */
export function shopStocks(count: number): StockItem[] {
  return Array.from({ length: count }, (_, i) => {
    const itemQty = i % 50 === 0 ? 0 : i % 97 === 0 ? -2 : i % 250 === 7 ? "7" : 1 + (i % 40);
    return { itemName: stockName(i), itemQty: itemQty as number, id: i + 1 };
  });
}

/**
 * The i-th of `count` invoices (key i + 1), saved in order over `days` days
 * from 1 January 2024, `lines` lines each (by default 1 to 4), for one of
 * `customers` customers.
 */
export function shopInvoice(
  i: number,
  {
    count,
    days,
    customers,
    lines,
  }: { count: number; days: number; customers: number; lines?: number },
): InvoiceRecord {
  const perDay = Math.ceil(count / days);
  const date = dateTimeOn(
    "2024-01-01",
    Math.floor(i / perDay),
    9 * 3_600 + (i % perDay) * 200 + (i % 60),
  );
  const customer = shopCustomer(i % customers);
  const entry = savedInvoice(customer.customerDetails, date, stockName(i % 1_000));
  entry.invoice.pFine = customer.fine;
  entry.invoice.pCash = customer.cash;
  // lines like the entry's own, each of another item
  const [template] = entry.invoice.purchaces;
  entry.invoice.purchaces = Array.from({ length: lines ?? 1 + (i % 4) }, (_, n) => {
    const stock = (i + n * 7) % 1_000;
    return {
      ...template,
      id: stock + 1,
      name: stockName(stock),
      addedQty: 1 + (n % 3),
      wt: 10 + n,
    };
  });
  return invoiceRecord(entry, i + 1);
}

export function shopInvoices(count: number, days: number, customers: number): InvoiceRecord[] {
  return Array.from({ length: count }, (_, i) => shopInvoice(i, { count, days, customers }));
}
