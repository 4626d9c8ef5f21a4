// Bundled by bench/ui/books.mjs into the benchmark's page, beside the page's
// own code and on the same database: the Save the program makes (with the
// bill number and the edit log's entry), and the same Save without them, as
// it was before the books, so that both are timed on the same shop.
import { db } from "../../../ui/src/store/db";
import { endDraft } from "../../../ui/src/store/draft";
import { customerChanges, invoiceEntry, saveInvoice } from "../../../ui/src/store/invoices";
import type { ChosenCustomer, InvoiceSnapshot } from "../../../ui/src/store/records";

/** Save without the number and the log: the customer, its summary, the invoice and the draft's end. */
async function saveWithoutBooks(customer: ChosenCustomer, snapshot: InvoiceSnapshot) {
  const entry = invoiceEntry(snapshot);
  const changes = customerChanges(customer, entry);
  const { cash, fine, date } = changes;
  // its writes together, as the program's Save makes them
  return db.transaction("rw", [db.Customers, db.Summaries, db.Invoices, db.Draft], () =>
    Promise.all([
      customer.id === "" ? 0 : db.Customers.update(customer.id, changes),
      customer.id === "" ? 0 : db.Summaries.update(customer.id, { cash, fine, date }),
      endDraft(),
      db.Invoices.add({ Invoice: entry }),
    ]),
  );
}

/** Times one Save of each kind for the customer with key `id`, in milliseconds. */
async function timeSave(withBooks: boolean, id: number, snapshot: InvoiceSnapshot) {
  const record = await db.Customers.get(id);
  if (!record) throw new Error(`no customer ${id}`);
  const { customerDetails, cash, fine, invoices, date } = record;
  const customer: ChosenCustomer = { id, customerDetails, cash, fine, invoices, date };
  const start = performance.now();
  if (withBooks) {
    const saved = await saveInvoice(customer, snapshot, "VA");
    if (!saved.ok) throw new Error(saved.reason);
  } else await saveWithoutBooks(customer, snapshot);
  return performance.now() - start;
}

(globalThis as { saveBench?: unknown }).saveBench = { timeSave };
