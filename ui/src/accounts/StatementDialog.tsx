import { useEffect, useState, type CSSProperties } from "react";
import { Button, Modal } from "react-bootstrap";
import { readCustomer } from "../store/customers";
import type { CustomerRecord } from "../store/records";
import { StatementView } from "./StatementView";

interface Props {
  /** The customer whose statement is shown; undefined: the dialog is closed. */
  customerId: number | undefined;
  onClose: () => void;
}

/** Wide enough for the statement's twelve columns; the whole window below Bootstrap's large screens. */
export const STATEMENT_DIALOG = {
  size: "xl",
  fullscreen: "lg-down",
  dialogClassName: "statement-dialog",
  style: { "--bs-modal-width": "min(1140px, 96vw)" } as CSSProperties,
} as const;

/** A customer's statement in a dialog of its own, read from the store as it opens. */
export function StatementDialog({ customerId, onClose }: Props) {
  const [customer, setCustomer] = useState<CustomerRecord | null>();
  useEffect(() => {
    if (customerId === undefined) return;
    let current = true;
    void readCustomer(customerId).then((record) => {
      if (current) setCustomer(record ?? null);
    });
    return () => {
      current = false;
      setCustomer(undefined);
    };
  }, [customerId]);

  return (
    <Modal show={customerId !== undefined} onHide={onClose} {...STATEMENT_DIALOG}>
      <Modal.Header closeButton>
        <Modal.Title>Statement</Modal.Title>
      </Modal.Header>
      <Modal.Body>
        {customer ? (
          <StatementView customer={customer} />
        ) : (
          <p>{customer === null ? "This customer is no longer in the records." : "Reading…"}</p>
        )}
      </Modal.Body>
      <Modal.Footer>
        <Button variant="secondary" size="sm" onClick={onClose}>
          Close
        </Button>
      </Modal.Footer>
    </Modal>
  );
}
