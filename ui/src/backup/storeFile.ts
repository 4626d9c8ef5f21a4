// A store's backup file (the whole shop's is shopFile.ts): one per store,
// named after the store and the day, holding the store's records as one
// compact UTF-8 JSON array in key order, every value in the form it was
// stored in. Reading one back checks it before anything is written: the file
// name says which store it goes to, and a file that is not a list of that
// store's records is refused whole.
import dayjs from "dayjs";
import { errorText } from "../lib/outcome";
import { STORE_NAMES, type ShopStoreName, type StoreName } from "../store/records";

/** What the shopkeeper is told once a file's records are all stored. */
export const STORED_MESSAGES: Record<StoreName, string> = {
  Stocks: "Stocks data is added",
  Customers: "Customer data is added",
  Invoices: "Invoices data is added",
};

/** "Stocks data is added (1,234 records stored)": the message, and how many records it stored. */
export function storedMessage(store: StoreName, count: number): string {
  const records = count === 1 ? "record" : "records";
  return `${STORED_MESSAGES[store]} (${count.toLocaleString("en-IN")} ${records} stored)`;
}

export const NAME_REFUSED = "file name was tempered hence invalid";

/**
 * Why a file was refused: a plain sentence first, then, on a line of its
 * own, what exactly is wrong with it.
 */
function refusal(plainly: string, detail: string): string {
  return `${plainly} Nothing was written.\n${detail}`;
}
export const ONLY_JSON = "Select only JSON files";
export const JSON_TYPE = "application/json";

/** The day as "ThuDec072023": weekday, month, two-digit day, year, nothing between. */
export function dateTag(at: Date): string {
  return dayjs(at).format("dddMMMDDYYYY");
}

/** "Customers-ThuDec072023.json". */
export function backupFileName(store: StoreName, at: Date): string {
  return `${store}-${dateTag(at)}.json`;
}

/** The type a store's backup file is offered under. */
export const BACKUP_TYPE = "text/json;charset=utf-8";

/**
 * The store a file goes to: the part of its name before the first "-",
 * letter case included, so "Customers-ThuDec072023 (1).json" is a Customers
 * file and "Customers.json" or "customers-….json" is none.
 */
export function targetStore(fileName: string): StoreName | undefined {
  const part = fileName.split("-", 1)[0];
  return STORE_NAMES.find((store) => store === part);
}

/** A chosen file's content once read: its records to check, or why it has none. */
export type ReadBackup = { name: string; content: unknown } | { name: string; unreadable: string };

/** A chosen file's text, parsed. */
export function readBackup(name: string, text: string): ReadBackup {
  try {
    return { name, content: JSON.parse(text) };
  } catch (error) {
    return {
      name,
      // most often a file cut short, by a full disk or a copy stopped halfway
      unreadable: refusal(
        "This file is not a complete backup file.",
        `The file ${name} is not valid JSON (${errorText(error)}).`,
      ),
    };
  }
}

/** What every genuine record of each store has, said as the user reads it. */
const SIGNATURES: Record<
  ShopStoreName,
  { has: (record: Record<string, unknown>) => boolean; what: string }
> = {
  Stocks: { has: (r) => "itemName" in r && "itemQty" in r, what: "itemName and itemQty" },
  Customers: {
    has: (r) => isRecord(r.customerDetails) && "p_no" in r.customerDetails,
    what: "customerDetails with p_no",
  },
  Invoices: { has: (r) => isRecord(r.Invoice), what: "Invoice" },
  // the books, which only a whole-shop backup carries
  Entries: {
    has: (r) => typeof r.number === "string" && typeof r.kind === "string" && isRecord(r.change),
    what: "number, kind and change",
  },
  Counters: { has: (r) => typeof r.id === "string", what: "a text id" },
  Log: {
    has: (r) =>
      Number.isInteger(r.id) &&
      (r.id as number) > 0 &&
      typeof r.prev === "string" &&
      typeof r.hash === "string",
    what: "a whole-number id, prev and hash",
  },
};

/**
 * The records to store, or why the file cannot go into the store: it must
 * be a list of records that the store can take (recordProblem). Nothing is
 * changed: every value keeps the form the file gives it.
 */
export function checkedRecords(
  store: StoreName,
  upload: ReadBackup,
): { records: object[] } | { refused: string } {
  if ("unreadable" in upload) return { refused: upload.unreadable };
  const { name, content } = upload;
  if (!Array.isArray(content))
    return {
      refused: refusal(
        "This file is not a backup file of a store.",
        `The file ${name} does not hold a list of records, so it cannot be uploaded.`,
      ),
    };
  for (let i = 0; i < content.length; i++) {
    const problem = recordProblem(store, content[i], {
      which: `record ${i + 1} of the file ${name}`,
      file: `The file ${name}`,
      cannot: "so the file cannot be uploaded",
    });
    if (problem)
      return { refused: refusal(`This file's records cannot be stored in ${store}.`, problem) };
  }
  return { records: content as object[] };
}

/** How a problem names the record, its file, and what the file cannot be used for. */
export interface RecordPlace {
  /** "record 3 of the file Stocks-x.json" */
  which: string;
  /** "The file Stocks-x.json" */
  file: string;
  /** "so the file cannot be uploaded" */
  cannot: string;
}

/**
 * Why the record cannot go into the store, as a sentence; undefined when it
 * can. It must be an object, its `id` a key the store can keep, and it must
 * carry what every record of that store has (a Stocks file holding invoices
 * would otherwise overwrite stock items). Nothing is checked beyond that:
 * every value keeps the form the file gives it.
 */
export function recordProblem(
  store: ShopStoreName,
  record: unknown,
  { which, file, cannot }: RecordPlace,
): string | undefined {
  if (!isRecord(record)) return `The ${which} is ${shortJson(record)}, not a record, ${cannot}.`;
  if ("id" in record && !isUsableKey(record.id))
    return `The ${which} has the id ${shortJson(record.id)}, which cannot be a record's key, ${cannot}.`;
  if (typeof record.id === "number" && record.id > LARGEST_ID)
    return (
      `The ${which} has the id ${shortJson(record.id)}, larger than ${LARGEST_ID}: ` +
      `after it, ${store} could number no new record, ${cannot}.`
    );
  const signature = SIGNATURES[store];
  if (!signature.has(record))
    return (
      `${file} does not hold ${store} records: the ${which} has no ${signature.what}, ` +
      `which every ${store} record has.`
    );
  return undefined;
}

/** A chosen file that could not be read at all. */
export function unreadFile(name: string, error: unknown): { name: string; unreadable: string } {
  return {
    name,
    unreadable: refusal(
      "This file could not be read.",
      `The file ${name} could not be read (${errorText(error)}).`,
    ),
  };
}

/** A value as the file writes it, cut short when long. */
function shortJson(value: unknown): string {
  const text = JSON.stringify(value);
  return text.length > 40 ? `${text.slice(0, 40)}…` : text;
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/**
 * The largest numeric id a file may give a record. The store numbers new
 * records on from the largest numeric key it holds, and stops for good at
 * 2^53 (about 9.007e15): a record restored under a key near that would leave
 * no new customer, item or invoice a number.
 */
export const LARGEST_ID = 999_999_999_999_999;

/** A value the object store accepts as a key, of those JSON can give. */
export function isUsableKey(value: unknown): boolean {
  if (typeof value === "number") return !Number.isNaN(value);
  if (typeof value === "string") return true;
  return Array.isArray(value) && value.every(isUsableKey);
}
