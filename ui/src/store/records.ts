// The layout of every stored or shared record, field by field, in the order
// the fields are first written (backup files keep that order). Which form a
// value takes (number, typed text, fixed3 text, read-back number) is part of
// the stored format and of the backup files, so each field names its forms.
import type { DateTimeText, Fixed3Text, TypedText } from "../lib/values";

/** The three stores of the database, by name; backup files are named after them. */
export const STORE_NAMES = ["Stocks", "Customers", "Invoices"] as const;
export type StoreName = (typeof STORE_NAMES)[number];

/** One side of an account as stored: forms depend on the writer. */
export type Amount = number | TypedText | Fixed3Text;

/** One account: what the shop holds for the customer, and what the customer owes. */
export interface Balance {
  jama: Amount;
  baki: Amount;
}

export interface CustomerDetails {
  name: TypedText;
  /** Typed text of a number field; unique within "Customers". */
  p_no: TypedText;
}

export interface CustomerRecord {
  customerDetails: CustomerDetails;
  /** The cash account, in rupees. */
  cash: Balance;
  /** The fine-metal account, in units of weight. */
  fine: Balance;
  /** When the accounts were last set. */
  date: DateTimeText;
  /** Generated on add. */
  id: number;
  /** Saved invoices, oldest first; absent until the first Save. */
  invoices?: InvoiceEntry[];
}

/**
 * What the register and the dues list show of a customer, kept beside its
 * record under the same key, with the same values: the record without its
 * invoices.
 */
export type CustomerSummary = Pick<
  CustomerRecord,
  "id" | "customerDetails" | "cash" | "fine" | "date"
>;

/** A customer as the form hands it to the store, before a key is given. */
export type NewCustomer = Omit<CustomerRecord, "id" | "invoices">;

/**
 * The customer the open invoice is written for. The initial value, with `id`
 * the empty text and empty objects, means that no customer is chosen.
 */
export type ChosenCustomer =
  | CustomerRecord
  | {
      id: "";
      customerDetails: Partial<CustomerDetails>;
      cash: Partial<Balance>;
      fine: Partial<Balance>;
      invoices: InvoiceEntry[];
      date: "";
    };

/**
 * The open invoice kept on disk between starts, apart from the shop's
 * stores: the chosen customer and the lines, each under the key the open
 * invoice knows it by. Never in a backup file.
 */
export interface InvoiceDraft {
  id: "open";
  customer: ChosenCustomer;
  lines: DraftLine[];
  /** What is paid now and the rate, as typed; absent in drafts kept before they were. */
  payments?: Payments;
}

/** The editor's three payment entries. */
export interface Payments {
  payFine: number;
  bhaw: number;
  payCash: number;
}

export interface DraftLine {
  key: number;
  line: PurchaseLine;
}

export interface StockItem {
  itemName: TypedText;
  /** Pieces in stock; the picker may take it to 0 or below. */
  itemQty: number;
  id: number;
}

export type NewStockItem = Omit<StockItem, "id">;

/** One line of an invoice: pieces taken from one stock item. */
export interface PurchaseLine {
  /** Key of the StockItem the pieces came from. */
  id: number;
  name: string;
  addedQty: number;
  wt: number;
  panni: number;
  /** wt − panni × addedQty; the number 0 until the line is first edited. */
  net_wt: 0 | Fixed3Text;
  tunch: number;
  /** net_wt × tunch / 100. */
  fine: 0 | Fixed3Text;
  laborRate: number;
  /** wt × laborRate / 1000, in rupees. */
  laborCharge: 0 | Fixed3Text;
}

export interface InvoiceTotals {
  fine: Fixed3Text;
  amount: Fixed3Text;
  labor: Fixed3Text;
}

/** The invoice as previewed and saved. */
export interface InvoiceSnapshot {
  customerDetails: Partial<CustomerDetails>;
  onDate: DateTimeText;
  pFine: Partial<Balance>;
  pCash: Partial<Balance>;
  purchaces: PurchaseLine[];
  total: Partial<InvoiceTotals>;
  payFine: number;
  bhaw: number;
  payCash: number;
  remainFine: Fixed3Text | 0;
  remainCash: Fixed3Text | 0;
  newDate: DateTimeText;
  nFine: Partial<Balance>;
  nCash: Partial<Balance>;
}

/**
 * An invoice with nothing on it. Its keys are the snapshot's fields, in the
 * order the stored record keeps them: the one list of them.
 */
export function emptyInvoice(): InvoiceSnapshot {
  return {
    customerDetails: {},
    onDate: "",
    pFine: {},
    pCash: {},
    purchaces: [],
    total: {},
    payFine: 0,
    bhaw: 0,
    payCash: 0,
    remainFine: 0,
    remainCash: 0,
    newDate: "",
    nFine: {},
    nCash: {},
  };
}

const INVOICE_FIELDS = Object.keys(emptyInvoice()) as (keyof InvoiceSnapshot)[];

/** A new snapshot of the same values, its fields in the stored order. */
export function inStoredOrder(snapshot: InvoiceSnapshot): InvoiceSnapshot {
  const fields = INVOICE_FIELDS.map((field) => [field, snapshot[field]]);
  return Object.fromEntries(fields) as unknown as InvoiceSnapshot;
}

export interface InvoiceEntry {
  invoice: InvoiceSnapshot;
  /** The same text as the snapshot's `newDate`. */
  date: DateTimeText;
}

export interface InvoiceRecord {
  Invoice: InvoiceEntry;
  id: number;
}

export type NewInvoiceRecord = Omit<InvoiceRecord, "id">;
