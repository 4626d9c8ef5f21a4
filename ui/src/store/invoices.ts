// Saving an invoice writes it twice, into the customer's record (with the
// new accounts and date) and as a record of its own in "Invoices", and the
// new accounts and date into the customer's summary. All are one
// transaction, with the invoice's bill number and its entry in the edit
// log: a shop must never find the accounts moved on without the invoice
// that moved them, or the other way round. The same transaction ends the
// draft of the open invoice. A saved invoice is read back here too, to be
// shown again.
import { accountsMovedBack, type Moved } from "./accountChanges";
import { giveNumber } from "./counters";
import { DEFAULT_PREFIXES } from "./numbers";
import { db } from "./db";
import { endDraft } from "./draft";
import { logWrite } from "./editLog";
import { outcome, type Outcome } from "../lib/outcome";
import {
  emptyInvoice,
  inStoredOrder,
  type Accounts,
  type Balance,
  type ChosenCustomer,
  type CustomerRecord,
  type InvoiceEntry,
  type InvoiceSnapshot,
} from "./records";
import { addPieces } from "./stocks";
import { dateTimeText } from "../lib/values";

/** The snapshot as saved: a new object, its values unchanged, dated with its `newDate`. */
export function invoiceEntry(snapshot: InvoiceSnapshot, number?: string): InvoiceEntry {
  const invoice = inStoredOrder(snapshot);
  if (number !== undefined) invoice.number = number;
  if (typeof snapshot.customer === "number") invoice.customer = snapshot.customer;
  return { invoice, date: snapshot.newDate };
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

const SAVE_STORES = [db.Customers, db.Summaries, db.Invoices, db.Draft, db.Counters, db.Log];

/**
 * Writes the invoice, with the next bill number of the series that
 * `prefix` starts, into the customer's record and adds it to "Invoices",
 * all or nothing, and gives back the new invoice's key and number. A
 * customer no longer stored is left alone; the invoice is still added.
 */
export function saveInvoice(
  customer: ChosenCustomer,
  snapshot: InvoiceSnapshot,
  prefix: string = DEFAULT_PREFIXES.invoice,
  now = new Date(),
): Promise<Outcome<{ id: number; number: string }>> {
  return outcome(() =>
    db.transaction("rw", SAVE_STORES, async () => {
      const number = await giveNumber("invoice", prefix, now);
      const withCustomer = customer.id === "" ? snapshot : { ...snapshot, customer: customer.id };
      const entry = invoiceEntry(withCustomer, number);
      const changes = customerChanges(customer, entry);
      let before: Accounts | undefined;
      if (customer.id !== "") {
        const updated = await db.Customers.update(customer.id, (record) => {
          before = { fine: record.fine, cash: record.cash };
          Object.assign(record, changes);
        });
        if (updated > 0) {
          const { cash, fine, date } = changes;
          await db.Summaries.update(customer.id, { cash, fine, date });
        }
      }
      // the open invoice is saved: its draft goes with the same write
      await endDraft();
      const id = await db.Invoices.add({ Invoice: entry });
      await logWrite(
        {
          kind: "invoice",
          action: "save",
          store: "Invoices",
          key: id,
          customer: before && (customer.id as number),
          before,
          after: { Invoice: entry, id },
        },
        now,
      );
      return { id, number };
    }),
  );
}

/**
 * Cancels the saved invoice with key `id`: the customer's accounts go back
 * by exactly what the invoice moved them, its pieces go back to stock, and
 * the invoice is kept with its number, marked cancelled with the reason, in
 * "Invoices" and in the customer's list. Refused when it was cancelled
 * already.
 */
export function cancelInvoice(id: number, reason: string, now = new Date()): Promise<Outcome> {
  return outcome(() =>
    db.transaction("rw", [db.Invoices, db.Customers, db.Summaries, db.Stocks, db.Log], async () => {
      const record = await db.Invoices.get(id);
      if (!record) throw new Error(`No saved invoice has the key ${id}.`);
      const invoice = record.Invoice.invoice;
      if (invoice.cancelled)
        throw new Error(`The invoice ${invoice.number ?? id} is cancelled already.`);
      const moved: Moved = {
        from: { fine: invoice.pFine as Balance, cash: invoice.pCash as Balance },
        to: { fine: invoice.nFine as Balance, cash: invoice.nCash as Balance },
      };
      const date = dateTimeText(now);
      const customerKey = await invoiceCustomer(invoice);
      const customer = customerKey === undefined ? undefined : await db.Customers.get(customerKey);
      let accounts: { before?: Accounts; after?: Accounts } = {};
      if (customer) {
        const before = { fine: customer.fine, cash: customer.cash };
        const after = accountsMovedBack(before, moved);
        accounts = { before, after };
        const invoices = (customer.invoices ?? []).map((entry) =>
          sameInvoice(entry, record.Invoice)
            ? { ...entry, invoice: { ...entry.invoice, cancelled: { date, reason, ...accounts } } }
            : entry,
        );
        await db.Customers.update(customer.id, { ...after, invoices });
        await db.Summaries.update(customer.id, after);
      }
      const cancelled = { date, reason, ...accounts };
      const changed = {
        ...record,
        Invoice: { ...record.Invoice, invoice: { ...invoice, cancelled } },
      };
      await db.Invoices.put(changed);
      for (const line of invoice.purchaces ?? []) await addPieces(line.id, line.addedQty);
      await logWrite(
        {
          kind: "invoice",
          action: "cancel",
          store: "Invoices",
          key: id,
          customer: customer?.id,
          before: { invoice: record, accounts: accounts.before },
          after: { invoice: changed, accounts: accounts.after },
          reason,
        },
        now,
      );
    }),
  );
}

/** The key of the customer an invoice was saved for: kept with it, or found by its phone number. */
async function invoiceCustomer(invoice: InvoiceSnapshot): Promise<number | undefined> {
  if (typeof invoice.customer === "number") return invoice.customer;
  const phone = invoice.customerDetails?.p_no;
  if (phone === undefined) return undefined;
  const found = await db.Customers.where("customerDetails.p_no").equals(phone).primaryKeys();
  return found[0] as number | undefined;
}

/** Whether a customer's entry is the saved invoice: by its number, else by its date and accounts. */
function sameInvoice(entry: InvoiceEntry, saved: InvoiceEntry): boolean {
  const a = entry.invoice;
  const b = saved.invoice;
  if (a.number !== undefined || b.number !== undefined) return a.number === b.number;
  return (
    entry.date === saved.date &&
    JSON.stringify([a.nFine, a.nCash, a.total]) === JSON.stringify([b.nFine, b.nCash, b.total])
  );
}

/** The key of the saved invoice with that bill number, looking from the newest back. */
export async function invoiceKeyOf(number: string): Promise<number | undefined> {
  const found = await db.Invoices.reverse()
    .filter((record) => record.Invoice?.invoice?.number === number)
    .first();
  return found?.id;
}

/** Cancels the saved invoice with that bill number (cancelInvoice). */
export async function cancelNumberedInvoice(number: string, reason: string): Promise<Outcome> {
  const key = await invoiceKeyOf(number);
  if (key === undefined) return { ok: false, reason: `No saved invoice has the number ${number}.` };
  return cancelInvoice(key, reason);
}
