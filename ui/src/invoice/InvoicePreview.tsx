import { useRef, type CSSProperties } from "react";
import { Button, Col, Container, Modal, Row, Table } from "react-bootstrap";
import { useReactToPrint } from "react-to-print";
import { noCustomer, useSharedState } from "../frame/sharedState";
import { saveInvoice } from "../store/invoices";
import { storedText } from "../store/values";
import { AccountsRow, FullRow, HeaderRow, RemainingRow, TotalsRow } from "./invoiceRows";

interface Props {
  /** The dialog is open while this is on. */
  showPreview: boolean;
  setShowPreview: (show: boolean) => void;
  /** Offer "Save": only for the invoice being written, never for a stored one. */
  saveButton: boolean;
}

// Bootstrap keeps a large dialog at 500 pixels below its large breakpoint; the
// shop's window opens at 800, where the invoice needs the room.
const LARGE_DIALOG = { "--bs-modal-width": "800px" } as CSSProperties;

/**
 * The invoice in SharedState, in the shop's printed layout. "Print" prints
 * the invoice table alone; "Save" writes the invoice being written.
 */
export function InvoicePreview({ showPreview, setShowPreview, saveButton }: Props) {
  const { invoice, customer, setCustomer, setPurchaces } = useSharedState();
  const invoiceTable = useRef<HTMLTableElement>(null);
  // The library's own page style is the one wanted: no page margin (so the
  // web view adds no header or footer) and background colours as shown. The
  // copy carries every style sheet of the page.
  const print = useReactToPrint({ contentRef: invoiceTable });
  const close = () => setShowPreview(false);

  async function save() {
    close();
    const saved = await saveInvoice(customer, invoice);
    if (saved.ok) {
      setCustomer(noCustomer());
      setPurchaces([]);
    } else {
      alert(
        `The invoice could not be saved: ${saved.reason}; nothing was changed. ` +
          "The invoice is still open: press Preview and Save to try again.",
      );
    }
  }

  const details = invoice.customerDetails ?? {};
  return (
    <Modal show={showPreview} onHide={close} size="lg" style={LARGE_DIALOG}>
      <Modal.Header closeButton>
        <Row style={{ width: "70%" }}>
          <Col>
            <Modal.Title>Invoice</Modal.Title>
          </Col>
          <Col className="text-center">
            <Button variant="info" size="sm" onClick={() => print()}>
              Print
            </Button>
          </Col>
        </Row>
      </Modal.Header>
      <Modal.Body>
        <Container>
          <div style={{ overflowX: "auto" }}>
            <Table
              ref={invoiceTable}
              bordered
              className="border-dark mx-auto my-2"
              style={{ fontSize: 12, maxWidth: "99%" }}
            >
              <thead>
                <FullRow>
                  <Col xs={5}>Name : {storedText(details.name)}</Col>
                  <Col xs={3}>Ph. No. : {storedText(details.p_no)}</Col>
                  <Col xs={4}>On Date : {storedText(invoice.onDate)}</Col>
                </FullRow>
                <AccountsRow
                  title="Purana"
                  fine={invoice.pFine ?? {}}
                  cash={invoice.pCash ?? {}}
                  rule="start"
                />
              </thead>
              <tbody>
                <HeaderRow weight="Wt. Per item" className="fw-bold text-center" />
                {(invoice.purchaces ?? []).map((line, i) => (
                  <tr key={i} className="text-center border-0">
                    <td>{i + 1}</td>
                    <td>{storedText(line.name)}</td>
                    <td>{storedText(line.addedQty)}</td>
                    <td>{storedText(line.wt)}</td>
                    <td>{storedText(line.panni)}</td>
                    <td>{storedText(line.net_wt)}</td>
                    <td>{storedText(line.tunch)}</td>
                    <td>{storedText(line.fine)}</td>
                    <td>{storedText(line.laborRate)}</td>
                    <td>{storedText(line.laborCharge)}</td>
                  </tr>
                ))}
                <TotalsRow total={invoice.total ?? {}} />
                <FullRow className="fw-bold">
                  <Col>Pay (Fine) : {storedText(invoice.payFine)}</Col>
                  <Col>Bhaw : {storedText(invoice.bhaw)}</Col>
                  <Col>Pay (Cash) : ₹ {storedText(invoice.payCash)}</Col>
                </FullRow>
                <RemainingRow {...invoice} />
                <AccountsRow
                  title="Naya"
                  fine={invoice.nFine ?? {}}
                  cash={invoice.nCash ?? {}}
                  rule="end"
                  className="fw-bold"
                />
              </tbody>
            </Table>
          </div>
        </Container>
      </Modal.Body>
      <Modal.Footer>
        <Button variant="secondary" onClick={close}>
          Close
        </Button>
        {saveButton && (
          <Button variant="primary" onClick={save}>
            Save
          </Button>
        )}
      </Modal.Footer>
    </Modal>
  );
}
