// Saving an invoice writes it twice, into the customer's record (with the
// new accounts and date) and as a record of its own in "Invoices", and the
// new accounts and date into the customer's summary. All are one
// transaction: a shop must never find the accounts moved on without the
// invoice that moved them, or the other way round. The same transaction ends
// the draft of the open invoice. A saved invoice is read back here too, to be
// shown again.
import { db } from "./db";
import { endDraft } from "./draft";
import { outcome, type Outcome } from "../lib/outcome";
import {
  emptyInvoice,
  inStoredOrder,
  type ChosenCustomer,
  type CustomerRecord,
  type InvoiceEntry,
  type InvoiceSnapshot,
} from "./records";

/** The snapshot as saved: a new object, its values unchanged, dated with its `newDate`. */
export function invoiceEntry(snapshot: InvoiceSnapshot): InvoiceEntry {
  return { invoice: inStoredOrder(snapshot), date: snapshot.newDate };
}

/**
 * A saved invoice to show again. One that a restored file left without its
 * snapshot shows as an empty invoice rather than stopping the page.
 */
export function storedInvoice(snapshot: unknown): InvoiceSnapshot {
  if (!isObject(snapshot)) return emptyInvoice();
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

export type CustomerChanges = Pick<CustomerRecord, "cash" | "fine" | "date" | "invoices">;

/**
 * What Save writes into the customer's record: absolute values (the new
 * accounts, the invoice's date, and the customer's list as chosen plus this
 * entry), so a Save repeated after a failure leaves the same record.
 */
export function customerChanges(customer: ChosenCustomer, entry: InvoiceEntry): CustomerChanges {
  const { invoice } = entry;
  return {
    cash: invoice.nCash as CustomerRecord["cash"],
    fine: invoice.nFine as CustomerRecord["fine"],
    date: invoice.newDate,
    invoices: [...(customer.invoices ?? []), entry],
  };
}

/**
 * Writes the invoice into the customer's record and adds it to "Invoices",
 * both or neither, and gives back the new invoice's key. A customer no
 * longer stored is left alone; the invoice is still added.
 */
export function saveInvoice(
  customer: ChosenCustomer,
  snapshot: InvoiceSnapshot,
): Promise<Outcome<number>> {
  const entry = invoiceEntry(snapshot);
  const changes = customerChanges(customer, entry);
  return outcome(() =>
    db.transaction("rw", [db.Customers, db.Summaries, db.Invoices, db.Draft], async () => {
      if (customer.id !== "" && (await db.Customers.update(customer.id, changes)) > 0) {
        const { cash, fine, date } = changes;
        await db.Summaries.update(customer.id, { cash, fine, date });
      }
      // the open invoice is saved: its draft goes with the same write
      await endDraft();
      return db.Invoices.add({ Invoice: entry });
    }),
  );
}
