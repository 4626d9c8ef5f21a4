// The fields an import fills, and the columns proposed for them from the
// header row's words: English and the trade's (Name/नाम, Mobile, Fine
// Jama/Baki, Rokad, Item, Qty, नग...). A header is split into words, and
// the words say which account (cash or fine), which side (Jama, Baki, or a
// balance marked Dr/Cr), or which detail it names.

export type CustomerField =
  | "name"
  | "phone"
  | "cashJama"
  | "cashBaki"
  | "fineJama"
  | "fineBaki"
  | "cashBalance"
  | "fineBalance";
export type StockField = "itemName" | "itemQty";
export type ImportKind = "customers" | "stocks";
export type FieldOf<K extends ImportKind> = K extends "customers" ? CustomerField : StockField;

export interface FieldInfo<F extends string> {
  field: F;
  label: string;
  required: boolean;
}

export const CUSTOMER_FIELDS: FieldInfo<CustomerField>[] = [
  { field: "name", label: "Name", required: true },
  { field: "phone", label: "Phone Number", required: true },
  { field: "cashJama", label: "Cash Jama", required: false },
  { field: "cashBaki", label: "Cash Baki", required: false },
  { field: "fineJama", label: "Fine Jama", required: false },
  { field: "fineBaki", label: "Fine Baki", required: false },
  { field: "cashBalance", label: "Cash balance, Dr/Cr", required: false },
  { field: "fineBalance", label: "Fine balance, Dr/Cr", required: false },
];

export const STOCK_FIELDS: FieldInfo<StockField>[] = [
  { field: "itemName", label: "Item Name", required: true },
  { field: "itemQty", label: "Item Qty.", required: true },
];

export function fieldsOf<K extends ImportKind>(kind: K): FieldInfo<FieldOf<K>>[] {
  return (kind === "customers" ? CUSTOMER_FIELDS : STOCK_FIELDS) as FieldInfo<FieldOf<K>>[];
}

/** The column (from 0) each field is read from; a field not in the file has none. */
export type Mapping<F extends string> = Partial<Record<F, number>>;

const words = (...list: string[]) => new Set(list);
const NAME = words("name", "naam", "नाम", "customer", "party", "grahak", "ग्राहक", "khata");
const PHONE = words(
  "phone",
  "mobile",
  "mob",
  "contact",
  "cell",
  "ph",
  "tel",
  "telephone",
  "whatsapp",
  "फोन",
  "मोबाइल",
  "संपर्क",
);
const CASH = words(
  "cash",
  "rokad",
  "nakad",
  "nagad",
  "नकद",
  "नगद",
  "रोकड",
  "amount",
  "rs",
  "₹",
  "inr",
  "rupees",
  "रुपये",
);
const FINE = words(
  "fine",
  "metal",
  "gold",
  "silver",
  "weight",
  "wt",
  "फाइन",
  "वजन",
  "सोना",
  "चांदी",
);
const JAMA = words("jama", "जमा", "credit", "cr", "advance");
const BAKI = words(
  "baki",
  "baaki",
  "बाकी",
  "बकाया",
  "due",
  "dues",
  "debit",
  "dr",
  "udhar",
  "उधार",
  "outstanding",
);
const BALANCE = words("balance", "bal", "closing", "opening", "बैलेंस", "शेष");
const ITEM = words(
  "item",
  "items",
  "product",
  "particulars",
  "description",
  "सामान",
  "आइटम",
  "वस्तु",
  "name",
  "नाम",
);
const QTY = words("qty", "quantity", "pcs", "pieces", "nos", "stock", "नग", "मात्रा", "संख्या");

/** A header's words: lower case, punctuation as spaces, Devanagari nukta dropped (फ़ोन is फोन). */
export function headerWords(header: string): string[] {
  return header
    .normalize("NFC")
    .toLowerCase()
    .replace(/\u093C/g, "")
    .replace(/[._:/\\()[\]#*,;'"|+-]/g, " ")
    .replace(/₹/g, " ₹ ")
    .split(/\s+/)
    .filter(Boolean);
}

const any = (list: string[], set: Set<string>) => list.some((w) => set.has(w));

/** The customer field a header names, if any. */
export function customerFieldOf(header: string): CustomerField | undefined {
  const list = headerWords(header);
  if (any(list, PHONE)) return "phone";
  const fine = any(list, FINE);
  const cash = any(list, CASH);
  const account = fine ? "fine" : cash ? "cash" : undefined;
  const jama = any(list, JAMA);
  const baki = any(list, BAKI);
  if (account && jama !== baki) return `${account}${jama ? "Jama" : "Baki"}`;
  if (any(list, BALANCE) || (jama && baki) || account) return `${account ?? "cash"}Balance`;
  if (any(list, NAME)) return "name";
  return undefined;
}

/** The stock field a header names, if any. */
export function stockFieldOf(header: string): StockField | undefined {
  const list = headerWords(header);
  if (any(list, QTY)) return "itemQty";
  if (any(list, ITEM)) return "itemName";
  return undefined;
}

/**
 * The columns proposed for the fields: each field the first column whose
 * header names it, each column given to one field at most. An account read
 * from its own Jama and Baki columns takes no balance column as well.
 */
export function matchHeaders<K extends ImportKind>(
  kind: K,
  headers: string[],
): Mapping<FieldOf<K>> {
  const fieldOf = (kind === "customers" ? customerFieldOf : stockFieldOf) as (
    header: string,
  ) => FieldOf<K> | undefined;
  const mapping: Mapping<FieldOf<K>> = {};
  headers.forEach((header, column) => {
    const field = fieldOf(header);
    if (field !== undefined && mapping[field] === undefined) mapping[field] = column;
  });
  if (kind === "customers") {
    const m = mapping as Mapping<CustomerField>;
    for (const account of ["cash", "fine"] as const)
      if (m[`${account}Jama`] !== undefined || m[`${account}Baki`] !== undefined)
        delete m[`${account}Balance`];
  }
  return mapping;
}

/**
 * What stops the mapping from being checked, in words; undefined when it can
 * be: a required field without a column, or an account read both from its
 * sides and from a balance.
 */
export function mappingProblem<K extends ImportKind>(
  kind: K,
  mapping: Mapping<FieldOf<K>>,
): string | undefined {
  const missing = fieldsOf(kind).filter((f) => f.required && mapping[f.field] === undefined);
  if (missing.length > 0)
    return `Choose the column for ${missing.map((f) => f.label).join(" and ")}.`;
  if (kind === "customers") {
    const m = mapping as Mapping<CustomerField>;
    for (const [account, word] of [
      ["cash", "Cash"],
      ["fine", "Fine"],
    ] as const)
      if (
        m[`${account}Balance`] !== undefined &&
        (m[`${account}Jama`] !== undefined || m[`${account}Baki`] !== undefined)
      )
        return `${word} is read either from Jama and Baki columns or from one balance column, not both.`;
  }
  const columns = Object.values(mapping).filter((c) => c !== undefined);
  if (new Set(columns).size < columns.length) return "Each column can fill one field only.";
  return undefined;
}

/** A merged range of cells, rows and columns from 0. */
interface Merged {
  s: { r: number; c: number };
  e: { r: number; c: number };
}

/**
 * The header of each column, from the header row (from 0): a cell merged
 * across several columns heads each of them, and a merged group heading
 * the row above ("Fine" over "Jama" and "Baki") comes before each of its
 * columns' own ("Fine Jama"). A column without a header of its own takes
 * the text above it, as in a header written over two rows.
 */
export function columnHeaders(
  rows: readonly { text: string }[][],
  merges: readonly Merged[],
  headerRow: number,
): string[] {
  const width = rows.reduce((most, row) => Math.max(most, row.length), 0);
  const textAt = (r: number, c: number) => {
    const merge = merges.find((m) => m.s.r <= r && r <= m.e.r && m.s.c <= c && c <= m.e.c);
    const [row, column] = merge ? [merge.s.r, merge.s.c] : [r, c];
    return (rows[row]?.[column]?.text ?? "").trim();
  };
  const groupAbove = (c: number) =>
    merges.some((m) => m.e.r === headerRow - 1 && m.s.c <= c && c <= m.e.c && m.s.c < m.e.c)
      ? textAt(headerRow - 1, c)
      : "";
  return Array.from({ length: width }, (_, c) => {
    const own = textAt(headerRow, c);
    const group = groupAbove(c);
    if (group && own && group !== own) return `${group} ${own}`;
    return own || group || (headerRow > 0 ? textAt(headerRow - 1, c) : "");
  });
}

/** A column's letters as a spreadsheet shows them: 0 is A, 26 is AA. */
export function columnLetter(index: number): string {
  let letters = "";
  for (let n = index + 1; n > 0; n = Math.floor((n - 1) / 26))
    letters = String.fromCharCode(65 + ((n - 1) % 26)) + letters;
  return letters;
}
