import { useCallback } from "react";
import { Col, Row } from "react-bootstrap";
import { isCustomerChosen, useOpenInvoice } from "../openInvoice/openInvoice";
import { StockPicker } from "../stocks/StockPicker";
import { pickIntoDraft } from "../store/draft";
import type { StockItem } from "../store/records";
import { InvoiceEditor } from "./InvoiceEditor";
import { newLine } from "./lineMath";

/** The invoice being written: the stock picker beside the invoice editor. */
export function InvoicePage() {
  const { customer, setLines, lineKeys } = useOpenInvoice();

  // Pieces picked from stock become a line of the invoice.
  const pick = useCallback(
    async (item: StockItem, quantity: number) => {
      const line = newLine(item, quantity);
      // The pieces leave the store first, in one write with the line joining
      // the draft, so no line stands for pieces still in stock and no pieces
      // leave without a line on disk to show where they went.
      const taken = await pickIntoDraft(customer, lineKeys.keyOf(line), line);
      if (taken.ok) setLines((current) => [...current, line]);
      return taken.ok;
    },
    [customer, setLines, lineKeys],
  );

  return (
    <Row className="mt-4 px-3 invoice-page">
      <Col md={3}>
        <StockPicker customerChosen={isCustomerChosen(customer)} onPick={pick} />
      </Col>
      <Col md={9}>
        <InvoiceEditor />
      </Col>
    </Row>
  );
}
