// The invoice being written, kept on disk as a draft until it is saved, so
// that closing the window or losing power before Save loses neither the
// invoice nor the record of the pieces it took from stock.
//
// Pieces leave stock for a line and come back from it in the same
// transaction as the line joins or leaves the draft: whenever the program
// stops, the stock and the draft agree. Every other change (the customer,
// the figures typed on a line) is a read-modify-write of the draft, so that
// none of them can bring back a removed line or drop a picked one, whatever
// order they land in. Save ends the draft in its own transaction
// (invoices.ts).
import { db } from "./db";
import { outcome, type Outcome } from "../lib/outcome";
import type { ChosenCustomer, DraftLine, InvoiceDraft, Payments, PurchaseLine } from "./records";
import { addPieces } from "./stocks";

const DRAFT_ID = "open";

/** The draft of the invoice left open when the program last stopped, if any. */
export function readDraft(): Promise<Outcome<InvoiceDraft | undefined>> {
  return outcome(() => db.Draft.get(DRAFT_ID));
}

/**
 * Takes the line's pieces out of the stock item it names and adds the line
 * to the draft under `key`, both or neither. The draft of an invoice not
 * kept yet starts with `customer`. An item no longer stored is left alone;
 * the line is still added.
 */
export function pickIntoDraft(
  customer: ChosenCustomer,
  key: number,
  line: PurchaseLine,
): Promise<Outcome> {
  return outcome(() =>
    db.transaction("rw", db.Stocks, db.Draft, async () => {
      await addPieces(line.id, -line.addedQty);
      const draft = (await db.Draft.get(DRAFT_ID)) ?? newDraft(customer);
      await db.Draft.put({ ...draft, lines: [...draft.lines, { key, line }] });
    }),
  );
}

/**
 * Gives the line's pieces back to its stock item and takes the line under
 * `key` out of the draft, both or neither. The draft ends when it is left
 * with no line and no customer.
 */
export function removeFromDraft(key: number, line: PurchaseLine): Promise<Outcome> {
  return outcome(() =>
    db.transaction("rw", db.Stocks, db.Draft, async () => {
      await addPieces(line.id, line.addedQty);
      const draft = await db.Draft.get(DRAFT_ID);
      if (draft) await keep({ ...draft, lines: draft.lines.filter((kept) => kept.key !== key) });
    }),
  );
}

/**
 * Writes the figures of the lines given into the draft's lines with the same
 * keys. Lines the draft does not hold (removed meanwhile) are not added, and
 * its other lines stay.
 */
export function keepDraftLines(lines: readonly DraftLine[]): Promise<Outcome> {
  const changed = new Map(lines.map(({ key, line }) => [key, line]));
  return outcome(() =>
    db.transaction("rw", db.Draft, async () => {
      const draft = await db.Draft.get(DRAFT_ID);
      if (!draft) return;
      const kept = draft.lines.map(({ key, line }) => ({ key, line: changed.get(key) ?? line }));
      await db.Draft.put({ ...draft, lines: kept });
    }),
  );
}

/**
 * Writes the chosen customer into the draft, starting one when a customer
 * is chosen and none is kept (with the payments typed meanwhile, if any);
 * the draft ends when it is left with no line and no customer.
 */
export function keepDraftCustomer(customer: ChosenCustomer, payments?: Payments): Promise<Outcome> {
  return outcome(() =>
    db.transaction("rw", db.Draft, async () => {
      const draft = await db.Draft.get(DRAFT_ID);
      if (draft) await keep({ ...draft, customer });
      else if (customer.id !== "")
        await db.Draft.put(payments ? { ...newDraft(customer), payments } : newDraft(customer));
    }),
  );
}

/** Writes what is paid now and the rate into the draft; no draft is started for them alone. */
export function keepDraftPayments(payments: Payments): Promise<Outcome> {
  return outcome(() =>
    db.transaction("rw", db.Draft, async () => {
      const draft = await db.Draft.get(DRAFT_ID);
      if (draft) await db.Draft.put({ ...draft, payments });
    }),
  );
}

/** Ends the draft; called within Save's transaction, which holds "Draft". */
export function endDraft(): Promise<void> {
  return db.Draft.delete(DRAFT_ID);
}

function newDraft(customer: ChosenCustomer): InvoiceDraft {
  return { id: DRAFT_ID, customer, lines: [] };
}

/** Puts the draft, or ends it when nothing is left in it. */
async function keep(draft: InvoiceDraft): Promise<void> {
  if (draft.lines.length === 0 && draft.customer.id === "") await db.Draft.delete(DRAFT_ID);
  else await db.Draft.put(draft);
}
