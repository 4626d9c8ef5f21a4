import "fake-indexeddb/auto";
import { beforeEach, describe, expect, it } from "vitest";
import { db } from "./db";
import {
  keepDraftCustomer,
  keepDraftLines,
  keepDraftPayments,
  pickIntoDraft,
  readDraft,
  removeFromDraft,
} from "./draft";
import { saveInvoice } from "./invoices";
import type { PurchaseLine } from "./records";
import {
  NO_CUSTOMER,
  SAMPLE_CUSTOMER,
  SAMPLE_LINE,
  sampleSnapshot,
} from "../../fixtures/sampleInvoice";

beforeEach(() => db.delete({ disableAutoOpen: false }));

/** A line of `pieces` pieces of stock item 3, with its weight typed. */
function line(pieces: number, wt = 0): PurchaseLine {
  return { ...SAMPLE_LINE, addedQty: pieces, wt };
}

async function stockOf(id: number): Promise<number | undefined> {
  return (await db.Stocks.get(id))?.itemQty;
}

async function draftLines(): Promise<[number, number][] | undefined> {
  const draft = await db.Draft.get("open");
  return draft?.lines.map(({ key, line }) => [key, line.wt]);
}

beforeEach(async () => {
  await db.Stocks.add({ itemName: "Ring 22K", itemQty: 10, id: 3 });
});

describe("the draft of the open invoice", () => {
  it("takes pieces from stock and adds the line together, and gives them back together", async () => {
    expect(await pickIntoDraft(SAMPLE_CUSTOMER, 1, line(2))).toEqual({
      ok: true,
      value: undefined,
    });
    expect(await pickIntoDraft(SAMPLE_CUSTOMER, 2, line(3))).toEqual({
      ok: true,
      value: undefined,
    });
    expect(await stockOf(3)).toBe(5);
    const read = await readDraft();
    expect(read.ok && read.value).toEqual({
      id: "open",
      customer: SAMPLE_CUSTOMER,
      lines: [
        { key: 1, line: line(2) },
        { key: 2, line: line(3) },
      ],
    });

    await removeFromDraft(1, line(2));
    expect(await stockOf(3)).toBe(7);
    expect(await draftLines()).toEqual([[2, 0]]);
  });

  it("takes nothing from stock when the line cannot be kept", async () => {
    // a value IndexedDB cannot store makes the draft's write, and so the whole, fail
    const unstorable = { ...line(2), wt: (() => 0) as unknown as number };
    const picked = await pickIntoDraft(SAMPLE_CUSTOMER, 1, unstorable);
    expect(picked.ok).toBe(false);
    expect(await stockOf(3)).toBe(10);
    expect(await db.Draft.count()).toBe(0);
  });

  it("keeps typed figures by line, never bringing back a removed line or dropping a picked one", async () => {
    await pickIntoDraft(SAMPLE_CUSTOMER, 1, line(1));
    await pickIntoDraft(SAMPLE_CUSTOMER, 2, line(1));
    await removeFromDraft(1, line(1));
    // the screen's lines as they stood before the removal and before line 3
    await keepDraftLines([
      { key: 1, line: line(1, 5) },
      { key: 2, line: line(1, 10) },
    ]);
    await pickIntoDraft(SAMPLE_CUSTOMER, 3, line(1));
    await keepDraftLines([{ key: 2, line: line(1, 12) }]);
    expect(await draftLines()).toEqual([
      [2, 12],
      [3, 0],
    ]);
    expect(await stockOf(3)).toBe(8);
  });

  it("starts with a customer chosen, follows the customer, and ends with neither customer nor line", async () => {
    await keepDraftCustomer(NO_CUSTOMER);
    expect(await db.Draft.count()).toBe(0);
    await keepDraftCustomer(SAMPLE_CUSTOMER);
    expect((await db.Draft.get("open"))?.customer).toEqual(SAMPLE_CUSTOMER);

    await pickIntoDraft(SAMPLE_CUSTOMER, 1, line(1));
    // lines stay when no customer is chosen; the last one leaving ends the draft
    await keepDraftCustomer(NO_CUSTOMER);
    expect(await draftLines()).toEqual([[1, 0]]);
    await removeFromDraft(1, line(1));
    expect(await db.Draft.count()).toBe(0);
    // figures typed after that start no draft
    await keepDraftLines([{ key: 1, line: line(1, 3) }]);
    expect(await db.Draft.count()).toBe(0);
  });

  it("keeps the payments once a draft is started, and starts a draft with those typed before", async () => {
    const paid = { payFine: 1.5, bhaw: 75000, payCash: 300 };
    await keepDraftPayments(paid);
    expect(await db.Draft.count()).toBe(0);
    await keepDraftCustomer(SAMPLE_CUSTOMER, paid);
    expect((await db.Draft.get("open"))?.payments).toEqual(paid);
    await keepDraftPayments({ ...paid, bhaw: 0 });
    await pickIntoDraft(SAMPLE_CUSTOMER, 1, line(1));
    expect((await db.Draft.get("open"))?.payments).toEqual({ ...paid, bhaw: 0 });
  });

  it("ends with the Save of the invoice, in the same write", async () => {
    await db.Customers.add({ ...SAMPLE_CUSTOMER });
    await pickIntoDraft(SAMPLE_CUSTOMER, 1, line(2));
    expect((await saveInvoice(SAMPLE_CUSTOMER, sampleSnapshot())).ok).toBe(true);
    expect(await db.Draft.count()).toBe(0);
    expect(await db.Invoices.count()).toBe(1);
    expect(await stockOf(3)).toBe(8);
  });
});
