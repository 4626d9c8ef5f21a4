// Finding the invoices of one day. The comparison is on text only: a saved
// invoice's date reads "DD/MM/YYYY, h:mm:ss a", so its part before the first
// comma is its day.
import dayjs from "dayjs";
import type { EntryRecord, InvoiceRecord } from "../store/records";
import { DATE_FORMAT } from "../lib/values";

/** A date field's day ("2023-12-07") as the ledger writes it ("07/12/2023"). */
export function dayText(fieldValue: string): string {
  return dayjs(fieldValue).format(DATE_FORMAT);
}

/** The day part of a stored date: the text before its first comma. */
export function dayOf(date: unknown): string | undefined {
  return typeof date === "string" ? date.split(",", 1)[0] : undefined;
}

/** The records, of all those stored, saved on `day`, in the order given. */
export function invoicesOnDay(records: readonly InvoiceRecord[], day: string): InvoiceRecord[] {
  return records.filter((record) => dayOf(record.Invoice?.date) === day);
}

/** The entries, of all those stored, made on `day`, in the order given. */
export function entriesOnDay(entries: readonly EntryRecord[], day: string): EntryRecord[] {
  return entries.filter((entry) => dayOf(entry.date) === day);
}
