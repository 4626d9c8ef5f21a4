import { useMemo, useState, type ReactNode } from "react";
import { useKeptDraft } from "./draftKeeping";
import { noCustomer, noInvoice, OpenInvoiceContext, type OpenInvoice } from "./openInvoice";
import { LineKeys } from "./lineKeys";
import type { ChosenCustomer, InvoiceSnapshot, PurchaseLine } from "../store/records";

export function OpenInvoiceProvider({ children }: { children: ReactNode }) {
  const [customer, setCustomer] = useState<ChosenCustomer>(noCustomer);
  const [lines, setLines] = useState<PurchaseLine[]>([]);
  const [invoice, setInvoice] = useState<InvoiceSnapshot>(noInvoice);
  const [lineKeys] = useState(() => new LineKeys());
  const draft = useKeptDraft({ customer, lines, setCustomer, setLines, lineKeys });
  const { isRestored, notice, dismissNotice } = draft;
  const { restoredPayments, takeRestoredPayments, keepPayments } = draft;
  const state = useMemo<OpenInvoice>(
    () => ({
      customer,
      lines,
      invoice,
      setCustomer,
      setLines,
      setInvoice,
      lineKeys,
      isRestored,
      restoredNotice: notice,
      dismissRestoredNotice: dismissNotice,
      restoredPayments,
      takeRestoredPayments,
      keepPayments,
    }),
    [
      customer,
      lines,
      invoice,
      lineKeys,
      isRestored,
      notice,
      dismissNotice,
      restoredPayments,
      takeRestoredPayments,
      keepPayments,
    ],
  );
  return <OpenInvoiceContext.Provider value={state}>{children}</OpenInvoiceContext.Provider>;
}
