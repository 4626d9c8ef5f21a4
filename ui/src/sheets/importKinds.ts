// What an import does for each register: which rows it checks against the
// shop, and how the good rows are written (one transaction, after the
// whole shop has been backed up).
import { afterBackingUp } from "../backup/shopBackup";
import { addCustomers } from "../store/customers";
import { liveSummaries } from "../store/db";
import type { Outcome } from "../lib/outcome";
import type { NewStockItem } from "../store/records";
import { addStockItems } from "../store/stocks";
import { dateTimeText, storedText } from "../lib/values";
import type { SheetCell } from "./cellValues";
import type { CustomerField, ImportKind, Mapping, StockField } from "./headers";
import {
  checkCustomers,
  checkStocks,
  type Checked,
  type CustomerDraft,
  type ShopCustomer,
} from "./importRows";

export const NOUNS: Record<ImportKind, { one: string; many: string; title: string }> = {
  customers: { one: "customer", many: "customers", title: "Import customers" },
  stocks: { one: "item", many: "items", title: "Import stock items" },
};

export const countOf = (kind: ImportKind, count: number) =>
  `${count.toLocaleString("en-IN")} ${count === 1 ? NOUNS[kind].one : NOUNS[kind].many}`;

export type ImportRecord = CustomerDraft | NewStockItem;

/** The shop's customers by phone number, as the check names them. */
async function shopPhones(): Promise<Map<string, ShopCustomer>> {
  const customers = await liveSummaries.complete();
  return new Map(
    customers.map((c) => [
      storedText(c.customerDetails?.p_no),
      { id: c.id, name: storedText(c.customerDetails?.name) },
    ]),
  );
}

/** Checks the rows below the header row (`firstRow` the sheet's number of the first). */
export async function checkImport(
  kind: ImportKind,
  rows: SheetCell[][],
  firstRow: number,
  mapping: Mapping<string>,
): Promise<Checked<ImportRecord>> {
  if (kind === "stocks") return checkStocks(rows, firstRow, mapping as Mapping<StockField>);
  return checkCustomers(rows, firstRow, mapping as Mapping<CustomerField>, await shopPhones());
}

export interface Imported {
  count: number;
  /** The backup made first; none in a plain browser, which has no backup folder. */
  backup?: string;
}

/**
 * Backs the whole shop up, then writes the records in one transaction, or
 * nothing, with the edit log's entry naming the file and its records.
 * Customers get the date of the import, as Add gives the date of the Add.
 */
export async function writeImport(
  kind: ImportKind,
  records: ImportRecord[],
  file: string,
): Promise<Outcome<Imported>> {
  const done = await afterBackingUp(async (): Promise<Outcome<number[]>> => {
    if (kind === "stocks") return addStockItems(records as NewStockItem[], file);
    const date = dateTimeText();
    return addCustomers(
      (records as CustomerDraft[]).map((r) => ({ ...r, date })),
      file,
    );
  }, "before-import");
  if (!done.backedUp) return { ok: false, reason: done.reason };
  if (!done.restored.ok)
    return {
      ok: false,
      reason:
        `Nothing was imported: the shop did not take the rows (${done.restored.reason}). ` +
        "A customer with one of these phone numbers may have been added meanwhile: check the rows again.",
    };
  return { ok: true, value: { count: done.restored.value.length, backup: done.before?.name } };
}
