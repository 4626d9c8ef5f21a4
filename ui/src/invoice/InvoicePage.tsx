/** The invoice being written: the stock picker beside the invoice editor. */
export function InvoicePage() {
  return null;
}
