import { Col, Row } from "react-bootstrap";
import { StockPicker } from "../stocks/StockPicker";
import { InvoiceEditor } from "./InvoiceEditor";

/** The invoice being written: the stock picker beside the invoice editor. */
export function InvoicePage() {
  return (
    <Row className="mt-4 px-3 ">
      <Col md={3}>
        <StockPicker />
      </Col>
      <Col md={9}>
        <InvoiceEditor />
      </Col>
    </Row>
  );
}
