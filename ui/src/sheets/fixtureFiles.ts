// The test files of the import, built from one table so the CSV and the
// workbook hold the same rows: ten customers, one with a weight that is no
// weight (row 5) and one whose phone repeats row 3's (row 8), a Devanagari
// name and a phone with a leading zero. The workbook keeps that phone as a
// number with a format that shows the zero, as Excel does with a column
// formatted 00000000000. Used by the unit tests and the browser tests.
import * as XLSX from "@e965/xlsx";
import Papa from "papaparse";

export const FIXTURE_HEADER = ["Name", "Mobile", "Cash (Dr/Cr)", "Fine Jama", "Fine Baki"];

export const FIXTURE_ROWS: string[][] = [
  ["राम लाल सोनी", "09876500001", "₹ 1,23,456.50 Dr", "", "12.345 g"],
  ["Asha Jewellers", "9876500002", "2,500 Cr", "1.5", ""],
  ["Bharat Gold", "9876500003", "0", "", ""],
  ["Chandni", "9876500004", "500 Dr", "12..5 g", ""],
  ["Dev Traders", "9876500005", "", "", "3.200"],
  ["Ekta", "9876500006", "75 Cr", "", ""],
  ["Farhan", "9876500002", "10 Dr", "", ""],
  ["Gita", "9876500008", "", "0.5", ""],
  ["Hari", "9876500009", "1,000 Jama", "", ""],
  ["Indu", "9876500010", "", "", "7"],
];

/** The sheet's row numbers of the two bad rows: a weight that is none, and row 3's phone again. */
export const FIXTURE_BAD_ROWS = { weight: 5, repeatedPhone: 8 };

export function fixtureCsv(): string {
  return "\uFEFF" + Papa.unparse([FIXTURE_HEADER, ...FIXTURE_ROWS], { newline: "\r\n" });
}

/** A workbook of the rows given (the fixture's by default), its phones held as numbers. */
export function fixtureWorkbook(rows: string[][] = FIXTURE_ROWS): Uint8Array {
  const cells = rows.map(([name, phone, ...rest]) => [
    name,
    { t: "n", v: Number(phone), z: "0".repeat(phone.length) },
    ...rest,
  ]);
  const sheet = XLSX.utils.aoa_to_sheet([FIXTURE_HEADER, ...cells]);
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(
    book,
    XLSX.utils.aoa_to_sheet([["Notes"], ["from the old khata"]]),
    "Notes",
  );
  XLSX.utils.book_append_sheet(book, sheet, "Khata");
  return new Uint8Array(XLSX.write(book, { type: "array", bookType: "xlsx" }) as ArrayBuffer);
}
