import type { Locator, Page } from "playwright-core";

/** A file the page downloaded: its suggested name and its bytes. */
export interface Downloaded {
  name: string;
  bytes: Buffer;
}

/** Chooses a format from an export menu (its toggle button named `label`) and takes the download. */
export async function exportFrom(
  page: Page,
  scope: Locator,
  label: string,
  format: "xlsx" | "csv",
): Promise<Downloaded> {
  await scope.getByRole("button", { name: label, exact: true }).click();
  const item = format === "xlsx" ? "Excel workbook (.xlsx)" : "CSV file (.csv)";
  const [download] = await Promise.all([
    page.waitForEvent("download"),
    scope.getByRole("button", { name: item }).click(),
  ]);
  const chunks: Buffer[] = [];
  for await (const chunk of await download.createReadStream()) chunks.push(chunk as Buffer);
  return { name: download.suggestedFilename(), bytes: Buffer.concat(chunks) };
}
