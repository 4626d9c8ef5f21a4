// The rows an import left out, as a file to correct and import again: the
// sheet's header row and each row's cells as they were, with the reasons in
// a last column, which the next import reads past.
import Papa from "papaparse";
import type { SheetCell } from "./cellValues";
import type { CheckedRow } from "./importRows";

export const ERRORS_HEADER = "Errors";

/** A CSV text (with a byte-order mark, so Excel reads it as UTF-8) of the rows with errors. */
export function leftOutCsv(
  header: readonly SheetCell[],
  rows: readonly CheckedRow<unknown>[],
): string {
  const width = rows.reduce((most, row) => Math.max(most, row.cells.length), header.length);
  const cells = (row: readonly SheetCell[]) =>
    Array.from({ length: width }, (_, c) => row[c]?.formula ?? row[c]?.text ?? "");
  const lines = rows
    .filter((row) => row.errors.length > 0)
    .map((row) => [
      ...cells(row.cells),
      row.errors
        .map((e) => `Row ${e.row}, ${e.field}: expected ${e.expected}; found "${e.found}"`)
        .join(". "),
    ]);
  return (
    "\uFEFF" + Papa.unparse([[...cells(header), ERRORS_HEADER], ...lines], { newline: "\r\n" })
  );
}

/** "Khata.xlsx" gives "Khata - rows left out.csv". */
export function leftOutName(fileName: string): string {
  return `${fileName.replace(/\.[^.]*$/, "") || fileName} - rows left out.csv`;
}
