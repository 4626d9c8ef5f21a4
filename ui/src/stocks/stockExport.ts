// The stock register as the accountant gets it.
import { mapInSteps } from "../lib/nextTask";
import type { StockItem } from "../store/records";
import { datedName, type ExportTable } from "../sheets/exportTable";

/** The stock items in the list's order, made in steps as every export is. */
export async function stocksTable(items: readonly StockItem[]): Promise<ExportTable> {
  return {
    fileName: datedName("Stocks"),
    sheetName: "Stocks",
    columns: [
      { header: "S.NO.", kind: "count" },
      { header: "Item Name", kind: "text" },
      // pieces, counted whole
      { header: "Item Qty.", kind: "count" },
    ],
    rows: await mapInSteps(items, (item, i) => [i + 1, item.itemName, item.itemQty]),
  };
}
