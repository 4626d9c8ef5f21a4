// The stock register as the accountant gets it.
import type { StockItem } from "../store/records";
import { datedName, type ExportTable } from "../sheets/exportTable";

export function stocksTable(items: readonly StockItem[]): ExportTable {
  return {
    fileName: datedName("Stocks"),
    sheetName: "Stocks",
    columns: [
      { header: "S.NO.", kind: "count" },
      { header: "Item Name", kind: "text" },
      // pieces, counted whole
      { header: "Item Qty.", kind: "count" },
    ],
    rows: items.map((item, i) => [i + 1, item.itemName, item.itemQty]),
  };
}
