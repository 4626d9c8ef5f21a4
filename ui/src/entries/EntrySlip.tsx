import type { CSSProperties, Ref } from "react";
import { FigureTable } from "../invoice/FigureTable";
import { ShopHeader } from "../invoice/ShopHeader";
import type { EntryRecord } from "../store/records";
import type { ShopSettings } from "../store/settings";
import { storedText } from "../lib/values";
import { PRINT_FONT } from "../widgets/printFont";
import { accountFigures, changeFigures, ENTRY_KINDS, typedFigures } from "./entryTexts";

export type SlipPaper = "a5" | "receipt80";

interface Props {
  entry: EntryRecord;
  shop: ShopSettings;
  paper: SlipPaper;
  ref?: Ref<HTMLDivElement>;
}

// shown in the dialog in the font it prints in, so it shows as it prints
const SHEETS: Record<SlipPaper, CSSProperties> = {
  a5: { ...PRINT_FONT, width: "148mm", padding: "8mm", fontSize: 11 },
  receipt80: { ...PRINT_FONT, width: "80mm", padding: "3mm 4mm", fontSize: 11 },
};

/**
 * A receipt slip for one entry: the shop's head, the entry's number, day,
 * customer and figures, and the customer's accounts before and after it;
 * "Cancelled" with the reason once it is cancelled.
 */
export function EntrySlip({ entry, shop, paper, ref }: Props) {
  const narrow = paper === "receipt80";
  const pairs = (figures: { label: string; value: string }[]) =>
    narrow ? figures.map((figure) => [figure]) : [figures];
  return (
    <div ref={ref} style={{ ...SHEETS[paper], lineHeight: 1.3, background: "#fff", color: "#000" }}>
      <ShopHeader shop={shop} nameSize={narrow ? 14 : 16} />
      <div className="text-center fw-bold">{ENTRY_KINDS[entry.kind]}</div>
      <div className="d-flex flex-wrap justify-content-between column-gap-2">
        <span className="fw-bold">No. : {entry.number}</span>
        <span>Date : {storedText(entry.date)}</span>
      </div>
      <div className="d-flex flex-wrap justify-content-between column-gap-2 mb-1">
        <span>Name : {storedText(entry.customerDetails?.name)}</span>
        <span>Ph. No. : {storedText(entry.customerDetails?.p_no)}</span>
      </div>
      {entry.cancelled && (
        <div className="fw-bold text-danger border border-danger text-center mb-1">
          Cancelled on {entry.cancelled.date.split(",")[0]}: {entry.cancelled.reason}
        </div>
      )}
      <FigureTable
        rows={[
          ...pairs(typedFigures(entry)),
          ...pairs(changeFigures(entry.change)),
          ...pairs(accountFigures("Before", entry.before)),
          ...pairs(accountFigures("After", entry.after)),
        ]}
      />
      {entry.note && <div>Note : {entry.note}</div>}
      {shop.footer && (
        <div className="text-center mt-2" style={{ whiteSpace: "pre-line" }}>
          {shop.footer}
        </div>
      )}
    </div>
  );
}
