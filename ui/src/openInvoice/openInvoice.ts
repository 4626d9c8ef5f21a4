// The invoice being written, which lives for as long as the page does: its
// customer and its lines. Several screens share it (the customers' list
// chooses the customer, the stock picker adds lines, the editor writes
// them), and it is kept on disk as a draft (store/draft.ts), so that the
// page starts from that draft when there is one.
import { createContext, useContext, type Dispatch, type SetStateAction } from "react";
import type { LineKeys } from "./lineKeys";
import type { Outcome } from "../lib/outcome";
import type { ChosenCustomer, InvoiceSnapshot, Payments, PurchaseLine } from "../store/records";

export interface OpenInvoice {
  customer: ChosenCustomer;
  /** The lines written so far, in the order they were picked. */
  lines: PurchaseLine[];
  setCustomer: (customer: ChosenCustomer) => void;
  /**
   * Takes a function of the current lines as well: a change that lands after
   * a store write (a picked line) must apply to the lines as they are then.
   */
  setLines: Dispatch<SetStateAction<PurchaseLine[]>>;
  /**
   * Saves the invoice as previewed for the chosen customer (store/invoices.ts)
   * with the next bill number, and, once it is stored, clears the open
   * invoice for the next one. Gives the new invoice's key and number.
   */
  save: (invoice: InvoiceSnapshot) => Promise<Outcome<{ id: number; number: string }>>;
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
