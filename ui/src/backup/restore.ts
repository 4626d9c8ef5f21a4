// Loads a checked backup file into its store: one bulk put, every record
// under its own key (a record without `id` under a new one). Records the
// store refuses are skipped and the rest are stored.
import { Dexie } from "dexie";
import { db } from "../store/db";
import { failureText, STORED_MESSAGES, type StoreName } from "./backupFile";

/** Stores the records and says how it went, in the words the shopkeeper is shown. */
export async function restore(store: StoreName, records: readonly object[]): Promise<string> {
  try {
    // Outside a transaction of its own, a bulk put keeps the records it
    // could store when others are refused.
    await db.table(store).bulkPut(records as object[]);
    return STORED_MESSAGES[store];
  } catch (error) {
    return (
      "error" +
      (error instanceof Dexie.BulkError
        ? failureText(store, records, error.failuresByPos)
        : failureText(store, records, undefined, error))
    );
  }
}
