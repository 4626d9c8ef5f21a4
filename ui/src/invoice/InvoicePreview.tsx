import { useCallback, useRef, useState, type CSSProperties } from "react";
import { Button, Col, Container, Modal, Row } from "react-bootstrap";
import type { Outcome } from "../lib/outcome";
import { emptyInvoice, type InvoiceSnapshot } from "../store/records";
import {
  DEFAULT_SHOP_SETTINGS,
  PRINT_LAYOUTS,
  useShopSettings,
  type PrintLayout,
} from "../store/settings";
import { CancelWithReason } from "../widgets/CancelWithReason";
import { usePaperPrint } from "../widgets/usePaperPrint";
import type { Paper } from "../widgets/windowHost";
import { InvoiceA5 } from "./InvoiceA5";
import { InvoiceReceipt } from "./InvoiceReceipt";
import { InvoiceTable } from "./InvoiceTable";
import { LineWarnings } from "./LineWarnings";
import { LARGE_DIALOG } from "../widgets/largeDialog";

interface Props {
  /** The invoice shown; the dialog is open while there is one. */
  invoice: InvoiceSnapshot | undefined;
  onClose: () => void;
  /**
   * Offers "Save", which closes the dialog and hands this the invoice: only
   * for the invoice being written, never for a stored one.
   */
  onSave?: (invoice: InvoiceSnapshot) => void;
  /** Offers "Cancel invoice" for a saved invoice not yet cancelled: cancels it with the reason. */
  onCancel?: (reason: string) => Promise<Outcome>;
}

/** The sheets of the A5 and receipt layouts lie on grey, as paper on a desk. */
const PAPER_AROUND: CSSProperties = { background: "#e4e4e4", padding: 8, overflowX: "auto" };

const PAPER: Record<PrintLayout, Paper> = { standard: "default", a5: "a5", receipt80: "receipt80" };

/**
 * An invoice, in the layout chosen in the shop's settings or, for this one
 * print, beside "Print". "Print" prints that layout alone.
 */
export function InvoicePreview({ invoice: shown, onClose, onSave, onCancel }: Props) {
  // the invoice last shown stays in the dialog while it fades out
  const [last, setLast] = useState(shown);
  if (shown !== undefined && shown !== last) setLast(shown);
  const invoice = shown ?? last ?? emptyInvoice();
  const read = useShopSettings();
  const shop = read?.settings ?? DEFAULT_SHOP_SETTINGS;
  // the layout chosen for this one print; none: the one in the settings
  const [chosen, setChosen] = useState<PrintLayout>();
  const layout = chosen ?? shop.layout;
  const printedElement = useRef<HTMLElement>(null);
  const printed = useCallback((element: HTMLElement | null) => {
    printedElement.current = element;
  }, []);
  const print = usePaperPrint(printedElement);
  const close = () => {
    setChosen(undefined);
    onClose();
  };

  return (
    <Modal show={shown !== undefined} onHide={close} size="lg" style={LARGE_DIALOG} scrollable>
      <Modal.Header closeButton>
        <Row style={{ width: "70%" }}>
          <Col>
            <Modal.Title>Invoice</Modal.Title>
          </Col>
          <Col className="d-flex justify-content-center align-items-center gap-2">
            <select
              className="form-select form-select-sm"
              aria-label="Layout of this print"
              value={layout}
              onChange={(event) => setChosen(event.target.value as PrintLayout)}
              style={{ width: "auto" }}
            >
              {Object.entries(PRINT_LAYOUTS).map(([value, name]) => (
                <option key={value} value={value}>
                  {name}
                </option>
              ))}
            </select>
            <Button variant="info" size="sm" onClick={() => print(PAPER[layout])}>
              Print
            </Button>
          </Col>
        </Row>
      </Modal.Header>
      <Modal.Body>
        {read?.notice && (
          <div className="alert alert-warning py-1 small" role="alert">
            {read.notice}
          </div>
        )}
        {onCancel && !onSave && !invoice.cancelled && (
          <div className="d-flex justify-content-end mb-2">
            <CancelWithReason what="invoice" onCancel={onCancel} onDone={close} />
          </div>
        )}
        {/* on screen only: the printed invoice stays as it is */}
        <LineWarnings lines={invoice.purchaces} />
        {layout === "standard" ? (
          <Container>
            <div style={{ overflowX: "auto" }}>
              <InvoiceTable invoice={invoice} ref={printed} />
            </div>
          </Container>
        ) : (
          <div style={PAPER_AROUND}>
            <div className="mx-auto" style={{ width: "fit-content" }}>
              {layout === "a5" ? (
                <InvoiceA5 invoice={invoice} shop={shop} ref={printed} />
              ) : (
                <InvoiceReceipt invoice={invoice} shop={shop} ref={printed} />
              )}
            </div>
          </div>
        )}
      </Modal.Body>
      <Modal.Footer>
        <Button variant="secondary" onClick={close}>
          Close
        </Button>
        {onSave && (
          <Button
            variant="primary"
            onClick={() => {
              close();
              onSave(invoice);
            }}
          >
            Save
          </Button>
        )}
      </Modal.Footer>
    </Modal>
  );
}
