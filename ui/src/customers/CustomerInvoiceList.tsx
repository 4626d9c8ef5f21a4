import { useState } from "react";
import { Button, Modal, Table } from "react-bootstrap";
import { storedInvoice, useSharedState } from "../frame/sharedState";
import { InvoicePreview } from "../invoice/InvoicePreview";
import type { InvoiceEntry } from "../store/records";
import { storedText } from "../store/values";

interface Props {
  show: boolean;
  onClose: () => void;
  /** The customer's saved invoices, oldest first, as they were when the list was opened. */
  invoices: InvoiceEntry[];
}

const SMALL_TEXT = { fontSize: 12 } as const;

/** A customer's saved invoices, each shown again in the preview, without "Save". */
export function CustomerInvoiceList({ show, onClose, invoices }: Props) {
  const { setInvoice } = useSharedState();
  const [previewOpen, setPreviewOpen] = useState(false);

  function showInvoice(entry: InvoiceEntry) {
    setInvoice(storedInvoice(entry?.invoice));
    setPreviewOpen(true);
  }

  return (
    <>
      <Modal show={show} onHide={onClose}>
        <Modal.Header closeButton>
          <Modal.Title>Invoices</Modal.Title>
        </Modal.Header>
        <Modal.Body>
          <Table bordered className="text-center align-middle">
            <thead>
              <tr>
                <th>#</th>
                <th>Date</th>
                <th>View</th>
              </tr>
            </thead>
            <tbody>
              {invoices.map((entry, i) => (
                <tr key={i}>
                  <td>{i + 1}</td>
                  <td>{storedText(entry?.date)}</td>
                  <td>
                    <Button size="sm" style={SMALL_TEXT} onClick={() => showInvoice(entry)}>
                      Show
                    </Button>
                  </td>
                </tr>
              ))}
            </tbody>
          </Table>
        </Modal.Body>
        <Modal.Footer>
          <Button variant="secondary" size="sm" style={SMALL_TEXT} onClick={onClose}>
            Close
          </Button>
        </Modal.Footer>
      </Modal>
      <InvoicePreview
        showPreview={previewOpen}
        setShowPreview={setPreviewOpen}
        saveButton={false}
      />
    </>
  );
}
