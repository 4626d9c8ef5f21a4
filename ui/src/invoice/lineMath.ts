// The arithmetic of an invoice's lines and totals. Binary floating point on
// the unrounded values, rounded to three decimals only where noted.
import type { InvoiceTotals, PurchaseLine, StockItem } from "../store/records";
import { readBack, readDecimal, toFixed3, type TypedText } from "../lib/values";

/** The four fields the shopkeeper types into on each line. */
export type EnteredKey = "wt" | "panni" | "tunch" | "laborRate";

/**
 * The line that taking `quantity` pieces of `item` adds to the invoice. A
 * quantity of 0 or below takes nothing: the line carries 0 pieces.
 */
export function newLine(item: StockItem, quantity: number): PurchaseLine {
  return {
    id: item.id,
    name: item.itemName,
    addedQty: quantity > 0 ? quantity : 0,
    wt: 0,
    panni: 0,
    net_wt: 0,
    tunch: 0,
    fine: 0,
    laborRate: 0,
    laborCharge: 0,
  };
}

/**
 * The line after one of its entered fields changed to `value` (the field's
 * text, or the number it reads as; an empty field, or one holding no number,
 * is 0). All three derived fields are worked out again, whichever field
 * changed. The line given is left as it was.
 */
export function updateLine(
  line: PurchaseLine,
  key: EnteredKey,
  value: number | TypedText,
): PurchaseLine {
  const entered = readDecimal(value);
  const next = { ...line };
  // -0 is kept as 0, so it reads back the same from a backup's JSON
  next[key] = Number.isNaN(entered) ? 0 : entered + 0;
  const netWt = toFixed3(next.wt - next.panni * next.addedQty);
  return {
    ...next,
    net_wt: netWt,
    // from the net weight as shown, not from the unrounded difference
    fine: toFixed3((readBack(netWt) * next.tunch) / 100),
    // labour is charged on the gross weight
    laborCharge: toFixed3((next.wt * next.laborRate) / 1000),
  };
}

/**
 * The invoice totals. The amount turns the fine into rupees at `bhaw` (per
 * 1000 units of fine) and adds the labour, from the unrounded sums; with no
 * rate it is the labour alone.
 */
export function totals(lines: readonly PurchaseLine[], bhaw: number): InvoiceTotals {
  let fine = 0;
  let labor = 0;
  for (const line of lines) {
    fine += readDecimal(line.fine);
    labor += readDecimal(line.laborCharge);
  }
  return {
    fine: toFixed3(fine),
    amount: toFixed3((fine * bhaw) / 1000 + labor),
    labor: toFixed3(labor),
  };
}
