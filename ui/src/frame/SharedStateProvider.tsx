import { useMemo, useState, type ReactNode } from "react";
import { noCustomer, noInvoice, SharedStateContext, type SharedState } from "./sharedState";
import type { ChosenCustomer, InvoiceSnapshot, PurchaseLine } from "../store/records";

export function SharedStateProvider({ children }: { children: ReactNode }) {
  const [customer, setCustomer] = useState<ChosenCustomer>(noCustomer);
  const [purchaces, setPurchaces] = useState<PurchaseLine[]>([]);
  const [invoice, setInvoice] = useState<InvoiceSnapshot>(noInvoice);
  const state = useMemo<SharedState>(
    () => ({ customer, purchaces, invoice, setCustomer, setPurchaces, setInvoice }),
    [customer, purchaces, invoice],
  );
  return <SharedStateContext.Provider value={state}>{children}</SharedStateContext.Provider>;
}
