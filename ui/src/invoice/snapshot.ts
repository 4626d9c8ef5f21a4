// The invoice as "Preview" takes it: the open invoice and the editor's
// figures, as they stand, in the order the saved record keeps them.
import type {
  ChosenCustomer,
  InvoiceSnapshot,
  InvoiceTotals,
  PurchaseLine,
} from "../store/records";
import type { Settlement } from "./settlement";

export interface Payments {
  payFine: number;
  bhaw: number;
  payCash: number;
}

export function invoiceSnapshot(
  customer: ChosenCustomer,
  purchaces: PurchaseLine[],
  total: InvoiceTotals,
  payments: Payments,
  settlement: Settlement,
): InvoiceSnapshot {
  return {
    customerDetails: customer.customerDetails,
    onDate: customer.date,
    pFine: customer.fine,
    pCash: customer.cash,
    purchaces,
    total,
    payFine: payments.payFine,
    bhaw: payments.bhaw,
    payCash: payments.payCash,
    remainFine: settlement.remainFine,
    remainCash: settlement.remainCash,
    newDate: settlement.newDate,
    nFine: settlement.nFine,
    nCash: settlement.nCash,
  };
}
