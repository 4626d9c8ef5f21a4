import type { CSSProperties, Ref } from "react";
import { Table } from "react-bootstrap";
import type { InvoiceSnapshot } from "../store/records";
import type { ShopSettings } from "../store/settings";
import { storedText } from "../lib/values";
import { FigureTable } from "./FigureTable";
import { BillNumber } from "./BillNumber";
import { HeaderRow } from "./invoiceRows";
import { amountInWords } from "./printFormat";
import { a5Pages, lineFigures, previousAccounts, settlementFigures } from "./printedFigures";
import { ShopHeader } from "./ShopHeader";
import { PRINT_FONT } from "../widgets/printFont";

interface Props {
  invoice: InvoiceSnapshot;
  shop: ShopSettings;
  ref?: Ref<HTMLDivElement>;
}

// One sheet of A5, in the print's font and with its margin inside it, so the
// preview shows the paper as it prints (the print itself has no page margin
// of its own).
const SHEET: CSSProperties = {
  ...PRINT_FONT,
  width: "148mm",
  padding: "8mm",
  fontSize: 10,
  lineHeight: 1.3,
  background: "#fff",
  color: "#000",
};
const SMALL = { fontSize: 9.5 };

/**
 * The "A5 invoice" layout: the shop's head, the invoice's figures, the total
 * amount in words and the footer line, on as many A5 sheets as its lines
 * need, each numbered when there are several.
 */
export function InvoiceA5({ invoice, shop, ref }: Props) {
  const lines = invoice.purchaces ?? [];
  const pages = a5Pages(lines.length);
  const details = invoice.customerDetails ?? {};
  const words = amountInWords(invoice.total?.amount);
  const customer = [
    { label: "Name", value: storedText(details.name) },
    { label: "Ph. No.", value: storedText(details.p_no) },
    { label: "On Date", value: storedText(invoice.onDate) },
  ];
  return (
    <div ref={ref}>
      {pages.map(([start, end], page) => {
        const last = page === pages.length - 1;
        return (
          <section key={page} style={{ ...SHEET, breakAfter: last ? "auto" : "page" }}>
            {page === 0 ? (
              <>
                <ShopHeader shop={shop} nameSize={16} />
                <BillNumber invoice={invoice} />
                <FigureTable rows={[customer, previousAccounts(invoice)]} style={SMALL} />
              </>
            ) : (
              <div className="mb-1">
                {[shop.name, invoice.number, storedText(details.name), storedText(invoice.newDate)]
                  .filter(Boolean)
                  .join(" · ")}
              </div>
            )}
            <Table bordered size="sm" className="border-dark mb-1 text-center" style={SMALL}>
              <thead>
                <HeaderRow weight="Wt. Per item" className="fw-bold" />
              </thead>
              <tbody>
                {lines.slice(start, end).map((line, i) => (
                  <tr key={start + i}>
                    <td>{start + i + 1}</td>
                    {lineFigures(line).map((text, column) => (
                      <td key={column}>{text}</td>
                    ))}
                  </tr>
                ))}
              </tbody>
            </Table>
            {last && (
              <>
                <FigureTable rows={settlementFigures(invoice)} style={SMALL} />
                {words && <div className="mt-1">Total Amount in words : {words}</div>}
                {shop.footer && (
                  <div className="text-center mt-2" style={{ whiteSpace: "pre-line" }}>
                    {shop.footer}
                  </div>
                )}
              </>
            )}
            {pages.length > 1 && (
              <div className="text-end mt-1">
                Page {page + 1} / {pages.length}
              </div>
            )}
          </section>
        );
      })}
    </div>
  );
}
