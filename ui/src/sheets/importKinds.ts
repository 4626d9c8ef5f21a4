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
import type { ImportKind, Mapping } from "./headers";
import type { Checked, CustomerDraft, ImportRecord, ShopCustomer } from "./importRows";
import type { SheetReader } from "./sheetJobs";

export const NOUNS: Record<ImportKind, { one: string; many: string; title: string }> = {
  customers: { one: "customer", many: "customers", title: "Import customers" },
  stocks: { one: "item", many: "items", title: "Import stock items" },
};

export const countOf = (kind: ImportKind, count: number) =>
  `${count.toLocaleString("en-IN")} ${count === 1 ? NOUNS[kind].one : NOUNS[kind].many}`;

/** The shop's customers by phone number, as the check names them. */
async function shopPhones(): Promise<[string, ShopCustomer][]> {
  const customers = await liveSummaries.complete();
  return customers.map((c) => [
    storedText(c.customerDetails?.p_no),
    { id: c.id, name: storedText(c.customerDetails?.name) },
  ]);
}

/** Checks, on the file's worker, the rows of the sheet below the header row (from 1). */
export async function checkImport(
  reader: SheetReader,
  kind: ImportKind,
  sheet: number,
  headerRow: number,
  mapping: Mapping<string>,
): Promise<Outcome<Checked<ImportRecord>>> {
  const shop = kind === "customers" ? await shopPhones() : [];
  return reader.check({ importKind: kind, sheet, headerRow, mapping, shop });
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
