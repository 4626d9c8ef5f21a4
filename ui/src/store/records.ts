// The layout of every stored or shared record, field by field, in the order
// the fields are first written (backup files keep that order). Which form a
// value takes (number, typed text, fixed3 text, read-back number) is part of
// the stored format and of the backup files, so each field names its forms.
import type { DateTimeText, Fixed3Text, TypedText } from "../lib/values";

/** The three stores of the database, by name; backup files are named after them. */
export const STORE_NAMES = ["Stocks", "Customers", "Invoices"] as const;
export type StoreName = (typeof STORE_NAMES)[number];

/**
 * The stores of the books beside them, which the whole-shop backup carries
 * after the three (a store's own backup file never holds them).
 */
export const BOOK_STORES = ["Entries", "Counters", "Log"] as const;
export type BookStoreName = (typeof BOOK_STORES)[number];
export const SHOP_STORES = [...STORE_NAMES, ...BOOK_STORES] as const;
export type ShopStoreName = StoreName | BookStoreName;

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
  /** The bill number given at Save; absent from invoices saved before numbers. */
  number?: string;
  /** Key of the customer it was saved for; absent from invoices saved before it was kept. */
  customer?: number;
  cancelled?: Cancelling;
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

// Beside the three stores of the shop's records: the entries made without a
// sale, the edit log, and the number series. Fields added to the records
// above (`number`, `cancelled`, `customer` in an InvoiceSnapshot) are ones
// that every reader of those records passes over.

/** Why and when an invoice or an entry was cancelled, and the accounts before and after. */
export interface Cancelling {
  date: DateTimeText;
  reason: string;
  /** The customer's accounts just before the cancelling and after it; absent when the customer was gone. */
  before?: Accounts;
  after?: Accounts;
}

/** Both of a customer's accounts at one moment. */
export interface Accounts {
  fine: Balance;
  cash: Balance;
}

/** What an entry records, for one customer, on a date. */
export type EntryKind = "cashIn" | "cashOut" | "metalIn" | "metalOut" | "fineToCash" | "cashToFine";

/** The figures typed for an entry; each kind uses some of them. */
export interface EntryFigures {
  /** Rupees, for cash received or paid. */
  cash: number;
  /** Weight of metal received or given. */
  weight: number;
  /** Purity of that metal, in percent. */
  tunch: number;
  /** Fine turned at a rate cut. */
  fine: number;
  /** Rupees per 1000 units of fine, for a rate cut. */
  bhaw: number;
}

/** One receipt or payment without a sale (store "Entries"). */
export interface EntryRecord {
  number: string;
  /** Key of the customer in "Customers". */
  customer: number;
  customerDetails: CustomerDetails;
  /** The entry's own date, as typed or the time it was saved. */
  date: DateTimeText;
  /** When it was saved, which orders it among the customer's invoices. */
  saved: DateTimeText;
  kind: EntryKind;
  figures: EntryFigures;
  /** What the entry moved: the fine (a fixed3 text) and cash (a fixed3 text), signed, in the customer's favour. */
  change: { fine: Fixed3Text; cash: Fixed3Text };
  note: string;
  before: Accounts;
  after: Accounts;
  cancelled?: Cancelling;
  id: number;
}

export type NewEntryRecord = Omit<EntryRecord, "id">;

/** What a write to the books was. */
export type LogAction =
  "add" | "edit" | "delete" | "put back" | "save" | "cancel" | "restore" | "import";
/** What kind of record it concerned, for the Log screen's filter. */
export type LogKind = "customer" | "stock" | "invoice" | "entry" | "restore" | "import";

/** One entry of the edit log (store "Log"): never changed, never deleted. */
export interface LogEntry {
  /** 1, 2, 3, … with no gap: a missing key is a removed entry. */
  id: number;
  /** When, as ISO text in UTC. */
  at: string;
  kind: LogKind;
  action: LogAction;
  /** The store written, and the record's key there. */
  store: string;
  key?: IDBValidKey;
  /** The customer the write concerns, by key, for the filter. */
  customer?: number;
  before?: unknown;
  after?: unknown;
  reason?: string;
  /**
   * For an entry a restore brought in from another shop's log, where it was
   * first written: its key and digest in that log, and the file it came in.
   */
  origin?: LogOrigin;
  /** SHA-256 of the entry before, in hex; "" for the first. */
  prev: string;
  /** SHA-256 of `prev` and this entry's content, in hex. */
  hash: string;
}

export interface LogOrigin {
  id: number;
  hash: string;
  file: string;
}

/** Where one number series stands (store "Counters"), or where the chain was last checked. */
export type CounterRecord =
  | { id: "invoice" | "entry"; year: string; last: number }
  | { id: "logChecked"; upTo: number; hash: string };
