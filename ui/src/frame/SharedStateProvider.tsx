import { useMemo, useState, type ReactNode } from "react";
import { useKeptDraft } from "./draftKeeping";
import { noCustomer, noInvoice, SharedStateContext, type SharedState } from "./sharedState";
import { LineKeys } from "../store/lineKeys";
import type { ChosenCustomer, InvoiceSnapshot, PurchaseLine } from "../store/records";

export function SharedStateProvider({ children }: { children: ReactNode }) {
  const [customer, setCustomer] = useState<ChosenCustomer>(noCustomer);
  const [purchaces, setPurchaces] = useState<PurchaseLine[]>([]);
  const [invoice, setInvoice] = useState<InvoiceSnapshot>(noInvoice);
  const [lineKeys] = useState(() => new LineKeys());
  const draft = useKeptDraft({ customer, purchaces, setCustomer, setPurchaces, lineKeys });
  const { isRestored, notice, dismissNotice } = draft;
  const state = useMemo<SharedState>(
    () => ({
      customer,
      purchaces,
      invoice,
      setCustomer,
      setPurchaces,
      setInvoice,
      lineKeys,
      isRestored,
      restoredNotice: notice,
      dismissRestoredNotice: dismissNotice,
    }),
    [customer, purchaces, invoice, lineKeys, isRestored, notice, dismissNotice],
  );
  return <SharedStateContext.Provider value={state}>{children}</SharedStateContext.Provider>;
}
