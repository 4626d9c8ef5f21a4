import type { Locator } from "playwright-core";

/** A table of one row under its headings, as { heading: value }. */
export async function headedValues(table: Locator): Promise<Record<string, string>> {
  const headings = await table.locator("th").allInnerTexts();
  const values = await table.locator("td").allInnerTexts();
  return Object.fromEntries(headings.map((heading, i) => [heading, values[i]]));
}
