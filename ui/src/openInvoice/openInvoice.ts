// What lives for as long as the page does: the invoice being written (its
// customer and lines) and the invoice being shown. The invoice being written
// is also kept on disk as a draft (store/draft.ts), and the page starts from
// that draft when there is one; the invoice being shown lives in memory only.
import { createContext, useContext, type Dispatch, type SetStateAction } from "react";
import type { LineKeys } from "./lineKeys";
import type { ChosenCustomer, InvoiceSnapshot, Payments, PurchaseLine } from "../store/records";

export interface OpenInvoice {
  customer: ChosenCustomer;
  /** The lines written so far, in the order they were picked. */
  lines: PurchaseLine[];
  invoice: InvoiceSnapshot;
  setCustomer: (customer: ChosenCustomer) => void;
  /**
   * Takes a function of the current lines as well: a change that lands after
   * a store write (a picked line) must apply to the lines as they are then.
   */
  setLines: Dispatch<SetStateAction<PurchaseLine[]>>;
  setInvoice: (invoice: InvoiceSnapshot) => void;
  /** The keys of the open invoice's lines, which its draft on disk knows them by. */
  lineKeys: LineKeys;
  /** Whether `line` was brought back from the draft at start, as it was left. */
  isRestored: (line: PurchaseLine) => boolean;
  /** What the shopkeeper is told of an invoice brought back at start; empty once read. */
  restoredNotice: string;
  dismissRestoredNotice: () => void;
  /**
   * What was paid and the rate, as the draft held them at start, until the
   * editor takes them with `takeRestoredPayments`: they come back once.
   */
  restoredPayments: Payments | undefined;
  takeRestoredPayments: () => void;
  /** Keeps the editor's payments in the draft with the rest of the invoice. */
  keepPayments: (payments: Payments) => void;
}

/** No customer chosen: `id` is the empty text, the accounts are empty objects. */
export function noCustomer(): ChosenCustomer {
  return { id: "", customerDetails: {}, cash: {}, fine: {}, invoices: [], date: "" };
}

export function noInvoice(): InvoiceSnapshot {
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

/**
 * A saved invoice to show again. One that a restored file left without its
 * snapshot shows as an empty invoice rather than stopping the page.
 */
export function storedInvoice(snapshot: unknown): InvoiceSnapshot {
  if (!isObject(snapshot)) return noInvoice();
  const stored = snapshot as Record<string, unknown>;
  // Only the shape is mended for showing: every value keeps its stored form.
  const part = (key: string) => (isObject(stored[key]) ? stored[key] : {});
  const lines = Array.isArray(stored.purchaces) ? stored.purchaces.filter(isObject) : [];
  return {
    ...(stored as unknown as InvoiceSnapshot),
    customerDetails: part("customerDetails"),
    pFine: part("pFine"),
    pCash: part("pCash"),
    purchaces: lines as InvoiceSnapshot["purchaces"],
    total: part("total"),
    nFine: part("nFine"),
    nCash: part("nCash"),
  };
}

function isObject(value: unknown): value is object {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

export function isCustomerChosen(
  customer: ChosenCustomer,
): customer is Exclude<ChosenCustomer, { id: "" }> {
  return customer.id !== "";
}

export const OpenInvoiceContext = createContext<OpenInvoice | null>(null);

export function useOpenInvoice(): OpenInvoice {
  const state = useContext(OpenInvoiceContext);
  if (!state) throw new Error("useOpenInvoice is used outside OpenInvoiceProvider");
  return state;
}
