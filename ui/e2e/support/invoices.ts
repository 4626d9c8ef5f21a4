// Saved invoices as the invoice page stores them, for seeding the stores
// straight from a test where driving the invoice page would be slow.
import type { InvoiceEntry, InvoiceRecord, InvoiceSnapshot } from "../../src/store/records";

/** The entry Save writes for a customer at `date`, with one line of `itemName`. */
export function savedInvoice(
  customer: { name: string; p_no: string },
  date: string,
  itemName = "Ring 22K",
): InvoiceEntry {
  const invoice: InvoiceSnapshot = {
    customerDetails: customer,
    onDate: date,
    pFine: { jama: 0, baki: "12.345" },
    pCash: { jama: "1500.000", baki: 0 },
    purchaces: [
      {
        id: 1,
        name: itemName,
        addedQty: 2,
        wt: 10,
        panni: 0.5,
        net_wt: "9.000",
        tunch: 91.6,
        fine: "8.244",
        laborRate: 300,
        laborCharge: "3.000",
      },
    ],
    total: { fine: "8.244", amount: "3.000", labor: "3.000" },
    payFine: 1,
    bhaw: 6000,
    payCash: 500,
    remainFine: "19.589",
    remainCash: "-1497.000",
    newDate: date,
    nFine: { jama: 0, baki: 19.589 },
    nCash: { jama: "1497.000", baki: 0 },
  };
  return { invoice, date };
}

export function invoiceRecord(entry: InvoiceEntry, id: number): InvoiceRecord {
  return { Invoice: entry, id };
}
