import type { Locator } from "playwright-core";

/** The texts of the first `columns` cells of each of the rows. */
export function firstCells(rows: Locator, columns: number): Promise<string[][]> {
  return rows.evaluateAll(
    (trs, columns) =>
      trs.map((tr) =>
        [...tr.querySelectorAll("td")].slice(0, columns).map((td) => td.textContent ?? ""),
      ),
    columns,
  );
}
