// Checking every row of a sheet before anything is written: each row
// becomes the record that Add would have written for it, or the errors
// that keep it out, each beside its cell. Rows with nothing in the chosen
// columns are passed over.
import type { NewCustomer, NewStockItem } from "../store/records";
import {
  EXPECTED,
  isBlank,
  readBalance,
  readPhone,
  readQuantity,
  readSide,
  readText,
  type Reading,
  type SheetCell,
  type Sides,
} from "./cellValues";
import {
  fieldsOf,
  type CustomerField,
  type FieldOf,
  type ImportKind,
  type Mapping,
  type StockField,
} from "./headers";

/** The kinds of error, each shown as a group with its rows. */
export type ErrorKind =
  | "missing"
  | "amount"
  | "weight"
  | "balance"
  | "phone"
  | "phone in the shop"
  | "phone repeated"
  | "formula"
  | "quantity";

export const ERROR_GROUPS: Record<ErrorKind, string> = {
  missing: "Empty where a value is needed",
  amount: "Not an amount",
  weight: "Not a weight",
  balance: "A balance without its side",
  phone: "Not a phone number",
  "phone in the shop": "Phone number already in the shop",
  "phone repeated": "Phone number repeated in the file",
  formula: "A formula without its result",
  quantity: "Not a number of pieces",
};

export interface CellError {
  /** The row's number in the sheet, from 1, as the spreadsheet shows it. */
  row: number;
  /** The column, from 0. */
  column: number;
  field: string;
  kind: ErrorKind;
  expected: string;
  found: string;
}

/** A row of the sheet and what became of it. */
export interface CheckedRow<R> {
  row: number;
  cells: SheetCell[];
  /** The record Add would have written, when the row has no error. */
  record?: R;
  errors: CellError[];
}

export interface Checked<R> {
  rows: CheckedRow<R>[];
  good: number;
  /** Rows left out for their errors. */
  bad: number;
  /** Rows with nothing in the chosen columns, passed over. */
  blank: number;
}

/** A customer already in the shop, as an error names it. */
export interface ShopCustomer {
  id: number;
  name: string;
}

export type CustomerDraft = Omit<NewCustomer, "date">;

/** What a row of either register becomes. */
export type ImportRecord = CustomerDraft | NewStockItem;

const KIND_OF: Record<string, ErrorKind> = {
  [EXPECTED.amount]: "amount",
  [EXPECTED.weight]: "weight",
  [EXPECTED.plainSide]: "amount",
  [EXPECTED.balance]: "balance",
  [EXPECTED.phone]: "phone",
  [EXPECTED.quantity]: "quantity",
  [EXPECTED.text]: "missing",
  [EXPECTED.formula]: "formula",
};

/** How a row's cells are read, one field at a time, gathering errors. */
class RowReader<F extends string> {
  errors: CellError[] = [];
  constructor(
    private readonly row: number,
    private readonly cells: SheetCell[],
    private readonly mapping: Mapping<F>,
    private readonly labels: Record<string, string>,
  ) {}

  cell(field: F): SheetCell | undefined {
    const column = this.mapping[field];
    return column === undefined ? undefined : this.cells[column];
  }

  read<T>(field: F, reading: (cell: SheetCell | undefined) => Reading<T>): T | undefined {
    const cell = this.cell(field);
    const read = reading(cell);
    if (read.ok) return read.value;
    const kind =
      isBlank(cell) && read.expected !== EXPECTED.balance ? "missing" : KIND_OF[read.expected];
    this.fail(field, kind, read.expected);
    return undefined;
  }

  fail(field: F, kind: ErrorKind, expected: string): void {
    const cell = this.cell(field);
    this.errors.push({
      row: this.row,
      column: this.mapping[field] ?? -1,
      field: this.labels[field],
      kind,
      expected,
      found: cell?.formula ?? cell?.text ?? "",
    });
  }
}

function checkRows<K extends ImportKind, R>(
  kind: K,
  rows: SheetCell[][],
  firstRow: number,
  mapping: Mapping<FieldOf<K>>,
  readRow: (reader: RowReader<FieldOf<K>>, row: number) => R | undefined,
): Checked<R> {
  const labels = Object.fromEntries(fieldsOf(kind).map((f) => [f.field, f.label]));
  const columns = Object.values(mapping) as number[];
  const checked: Checked<R> = { rows: [], good: 0, bad: 0, blank: 0 };
  rows.forEach((cells, index) => {
    const row = firstRow + index;
    if (columns.every((column) => isBlank(cells[column]))) {
      checked.blank++;
      return;
    }
    const reader = new RowReader(row, cells, mapping, labels);
    const record = readRow(reader, row);
    const ok = reader.errors.length === 0 && record !== undefined;
    checked.rows.push({ row, cells, record: ok ? record : undefined, errors: reader.errors });
    if (ok) checked.good++;
    else checked.bad++;
  });
  return checked;
}

/**
 * Checks the customer rows of a sheet (`firstRow` the sheet's number of the
 * first of them). A phone number that a customer of the shop has, or that an
 * earlier row of the file has, is an error naming that customer or row.
 */
export function checkCustomers(
  rows: SheetCell[][],
  firstRow: number,
  mapping: Mapping<CustomerField>,
  shop: ReadonlyMap<string, ShopCustomer>,
): Checked<CustomerDraft> {
  const seen = new Map<string, number>();
  return checkRows("customers", rows, firstRow, mapping, (reader, row) => {
    const name = reader.read("name", readText);
    const phone = reader.read("phone", readPhone);
    if (phone !== undefined) {
      const holder = shop.get(phone);
      const earlier = seen.get(phone);
      if (holder)
        reader.fail(
          "phone",
          "phone in the shop",
          `a phone number no customer has: ${holder.name || "a customer"} (Cust. ID ${holder.id}) has it`,
        );
      else if (earlier !== undefined)
        reader.fail(
          "phone",
          "phone repeated",
          `a phone number used once: row ${earlier} has it too`,
        );
      else seen.set(phone, row);
    }
    const cash = account(reader, "cash");
    const fine = account(reader, "fine");
    if (name === undefined || phone === undefined || !cash || !fine) return undefined;
    return { customerDetails: { name, p_no: phone }, cash, fine };
  });
}

/** An account from its Jama and Baki columns, or from its one balance column. */
function account(reader: RowReader<CustomerField>, which: "cash" | "fine"): Sides | undefined {
  if (reader.cell(`${which}Balance`) !== undefined)
    return reader.read(`${which}Balance`, (cell) => readBalance(cell, which));
  const jama = reader.read(`${which}Jama`, (cell) => readSide(cell, which));
  const baki = reader.read(`${which}Baki`, (cell) => readSide(cell, which));
  return jama === undefined || baki === undefined ? undefined : { jama, baki };
}

/** Checks the stock rows of a sheet: each a name and a quantity above 0, as the stock form takes. */
export function checkStocks(
  rows: SheetCell[][],
  firstRow: number,
  mapping: Mapping<StockField>,
): Checked<NewStockItem> {
  return checkRows("stocks", rows, firstRow, mapping, (reader) => {
    const itemName = reader.read("itemName", readText);
    const itemQty = reader.read("itemQty", readQuantity);
    return itemName === undefined || itemQty === undefined ? undefined : { itemName, itemQty };
  });
}

/** The errors by kind, in the order of ERROR_GROUPS, each with its errors in row order. */
export function errorGroups(rows: readonly CheckedRow<unknown>[]): [ErrorKind, CellError[]][] {
  const groups = new Map<ErrorKind, CellError[]>();
  for (const row of rows)
    for (const error of row.errors) {
      const group = groups.get(error.kind) ?? [];
      group.push(error);
      groups.set(error.kind, group);
    }
  return (Object.keys(ERROR_GROUPS) as ErrorKind[])
    .filter((kind) => groups.has(kind))
    .map((kind) => [kind, groups.get(kind)!]);
}

/**
 * Checks the rows below the header row (`firstRow` the sheet's number of the
 * first) for the register `kind`; `shop` the shop's customers by phone.
 */
export function checkSheetRows(
  kind: ImportKind,
  rows: SheetCell[][],
  firstRow: number,
  mapping: Mapping<string>,
  shop: ReadonlyMap<string, ShopCustomer>,
): Checked<ImportRecord> {
  if (kind === "stocks") return checkStocks(rows, firstRow, mapping as Mapping<StockField>);
  return checkCustomers(rows, firstRow, mapping as Mapping<CustomerField>, shop);
}
