import { useCallback } from "react";
import { Col, Row } from "react-bootstrap";
import { useSharedState } from "../frame/sharedState";
import { StockPicker } from "../stocks/StockPicker";
import type { StockItem } from "../store/records";
import { changeStock } from "../store/stocks";
import { InvoiceEditor } from "./InvoiceEditor";
import { newLine } from "./lineMath";

/** The invoice being written: the stock picker beside the invoice editor. */
export function InvoicePage() {
  const { setPurchaces } = useSharedState();

  // Pieces picked from stock become a line of the invoice.
  const pick = useCallback(
    async (item: StockItem, quantity: number) => {
      const line = newLine(item, quantity);
      // the pieces leave the store first, so no line stands for pieces still in stock
      const taken = await changeStock(item.id, -line.addedQty);
      if (taken.ok) setPurchaces((lines) => [...lines, line]);
      return taken.ok;
    },
    [setPurchaces],
  );

  return (
    <Row className="mt-4 px-3 ">
      <Col md={3}>
        <StockPicker onPick={pick} />
      </Col>
      <Col md={9}>
        <InvoiceEditor />
      </Col>
    </Row>
  );
}
