/** Saved invoices, found by day. */
export function InvoiceHistoryPage() {
  return null;
}
