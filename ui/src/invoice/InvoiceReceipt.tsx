import type { CSSProperties, ReactNode, Ref } from "react";
import type { InvoiceSnapshot } from "../store/records";
import type { ShopSettings } from "../store/settings";
import { rupeesText, storedText } from "../lib/values";
import { BillNumber } from "./BillNumber";
import { amountInWords } from "./printFormat";
import { settlementFigures } from "./printedFigures";
import { ShopHeader } from "./ShopHeader";
import { PRINT_FONT } from "../widgets/printFont";

interface Props {
  invoice: InvoiceSnapshot;
  shop: ShopSettings;
  ref?: Ref<HTMLDivElement>;
}

// A thermal receipt: 80 mm paper, 72 mm of it printed, in the print's font
// on screen too, so the preview wraps as the paper does.
const RECEIPT: CSSProperties = {
  ...PRINT_FONT,
  width: "80mm",
  padding: "3mm 4mm",
  fontSize: 11,
  lineHeight: 1.25,
  background: "#fff",
  color: "#000",
};
const RULE: CSSProperties = { borderTop: "1px dashed #000", opacity: 1, margin: "3px 0" };

/** Texts spread along one row, wrapping when they do not fit. */
function Spread({ children }: { children: ReactNode }) {
  return <div className="d-flex flex-wrap justify-content-between column-gap-2">{children}</div>;
}

/**
 * The "80 mm receipt" layout: one narrow column with the shop's head, each
 * line on two short rows, then the totals, payments, remaining and new
 * accounts, the total in words and the footer line.
 */
export function InvoiceReceipt({ invoice, shop, ref }: Props) {
  const details = invoice.customerDetails ?? {};
  const words = amountInWords(invoice.total?.amount);
  return (
    <div ref={ref} style={RECEIPT}>
      <ShopHeader shop={shop} nameSize={14} />
      <hr style={RULE} />
      <BillNumber invoice={invoice} />
      <Spread>
        <span>Name : {storedText(details.name)}</span>
        <span>Ph. No. : {storedText(details.p_no)}</span>
      </Spread>
      <div>Date/Time : {storedText(invoice.newDate)}</div>
      <hr style={RULE} />
      {(invoice.purchaces ?? []).map((line, i) => (
        <div key={i} style={{ breakInside: "avoid" }}>
          <Spread>
            <span className="fw-bold">
              {i + 1}. {storedText(line.name)}
            </span>
            <span>Qty. {storedText(line.addedQty)}</span>
          </Spread>
          <Spread>
            <span>Net Wt. {storedText(line.net_wt)}</span>
            <span>Fine {storedText(line.fine)}</span>
            <span>Lab. ₹ {rupeesText(line.laborCharge)}</span>
          </Spread>
        </div>
      ))}
      {settlementFigures(invoice, true).map((group, i) => (
        <div key={i}>
          <hr style={RULE} />
          {group.map(({ label, value }) => (
            <Spread key={label}>
              <span>{label}</span>
              <span className="fw-bold">{value}</span>
            </Spread>
          ))}
        </div>
      ))}
      {words && <div className="mt-1">{words}</div>}
      {shop.footer && (
        <>
          <hr style={RULE} />
          <div className="text-center" style={{ whiteSpace: "pre-line" }}>
            {shop.footer}
          </div>
        </>
      )}
    </div>
  );
}
