import { useCallback, useMemo, useState, type ReactNode } from "react";
import { useKeptDraft } from "./draftKeeping";
import { LineKeys } from "./lineKeys";
import { noCustomer, OpenInvoiceContext, type OpenInvoice } from "./openInvoice";
import { saveInvoice } from "../store/invoices";
import { currentShopSettings } from "../store/settings";
import type { ChosenCustomer, InvoiceSnapshot, PurchaseLine } from "../store/records";

export function OpenInvoiceProvider({ children }: { children: ReactNode }) {
  const [customer, setCustomer] = useState<ChosenCustomer>(noCustomer);
  const [lines, setLines] = useState<PurchaseLine[]>([]);
  const [lineKeys] = useState(() => new LineKeys());
  const draft = useKeptDraft({ customer, lines, setCustomer, setLines, lineKeys });
  const { isRestored, notice, dismissNotice } = draft;
  const { restoredPayments, takeRestoredPayments, keepPayments } = draft;
  const save = useCallback(
    async (invoice: InvoiceSnapshot) => {
      // the bill number's series, as the settings name it
      const { billPrefix } = await currentShopSettings();
      const saved = await saveInvoice(customer, invoice, billPrefix);
      if (saved.ok) {
        setCustomer(noCustomer());
        setLines([]);
      }
      return saved;
    },
    [customer],
  );
  const open = useMemo<OpenInvoice>(
    () => ({
      customer,
      lines,
      setCustomer,
      setLines,
      save,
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
      save,
      lineKeys,
      isRestored,
      notice,
      dismissNotice,
      restoredPayments,
      takeRestoredPayments,
      keepPayments,
    ],
  );
  return <OpenInvoiceContext.Provider value={open}>{children}</OpenInvoiceContext.Provider>;
}
