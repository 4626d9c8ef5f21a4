import { useState } from "react";
import { useLiveQuery } from "dexie-react-hooks";
import { CancelledMark } from "../widgets/CancelledMark";
import { Button, Modal, Table } from "react-bootstrap";
import { STATEMENT_DIALOG } from "../accounts/StatementDialog";
import { StatementView } from "../accounts/StatementView";
import { InvoicePreview } from "../invoice/InvoicePreview";
import { readSummary } from "../store/customers";
import { cancelNumberedInvoice, storedInvoice } from "../store/invoices";
import { customerEntries } from "../store/entries";
import type { CustomerRecord, EntryRecord, InvoiceEntry, InvoiceSnapshot } from "../store/records";
import { EntryDialog } from "../entries/EntryDialog";
import { ENTRY_KINDS } from "../entries/entryTexts";
import { storedText } from "../lib/values";

interface Props {
  show: boolean;
  onClose: () => void;
  /** The customer's record as it was when the list was opened, with its saved invoices. */
  customer: CustomerRecord | undefined;
}

const SMALL_TEXT = { fontSize: 12 } as const;

/**
 * A customer's saved invoices, each shown again in the preview, without
 * "Save"; and, as a second view, the customer's statement.
 */
export function CustomerInvoiceList({ show, onClose, customer }: Props) {
  const [previewed, setPreviewed] = useState<InvoiceSnapshot>();
  const [shownNumber, setShownNumber] = useState<string>();
  const [entryOpen, setEntryOpen] = useState(false);
  const [shownEntry, setShownEntry] = useState<EntryRecord>();
  const id = customer?.id;
  const entries = useLiveQuery(() => (id === undefined ? [] : customerEntries(id)), [id]);
  const summary = useLiveQuery(() => (id === undefined ? undefined : readSummary(id)), [id]);
  const [view, setView] = useState<"list" | "statement">("list");
  const invoices: InvoiceEntry[] = Array.isArray(customer?.invoices) ? customer.invoices : [];
  const statement = view === "statement" && customer !== undefined;

  function showInvoice(entry: InvoiceEntry) {
    setPreviewed(storedInvoice(entry?.invoice));
    setShownNumber(entry?.invoice?.number);
  }

  // the list is the view the dialog opens with
  function close() {
    onClose();
    setView("list");
  }

  return (
    <>
      <Modal show={show} onHide={close} {...(statement ? STATEMENT_DIALOG : {})}>
        <Modal.Header closeButton>
          <Modal.Title>{statement ? "Statement" : "Invoices"}</Modal.Title>
        </Modal.Header>
        <Modal.Body>
          {statement ? (
            <StatementView customer={customer} />
          ) : (
            <Table bordered className="text-center align-middle">
              <thead>
                <tr>
                  <th>#</th>
                  <th>Date</th>
                  <th>View</th>
                  <th>Bill No.</th>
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
                    <td>
                      {storedText(entry?.invoice?.number)}
                      <CancelledMark cancelled={entry?.invoice?.cancelled} />
                    </td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
          {!statement && entries && entries.length > 0 && (
            <Table bordered size="sm" className="text-center align-middle" aria-label="Entries">
              <thead>
                <tr>
                  <th>Entry No.</th>
                  <th>Date</th>
                  <th>Entry</th>
                  <th>View</th>
                </tr>
              </thead>
              <tbody>
                {entries.map((entry) => (
                  <tr key={entry.id}>
                    <td>
                      {entry.number}
                      <CancelledMark cancelled={entry.cancelled} />
                    </td>
                    <td>{storedText(entry.date)}</td>
                    <td>{ENTRY_KINDS[entry.kind]}</td>
                    <td>
                      <Button size="sm" style={SMALL_TEXT} onClick={() => setShownEntry(entry)}>
                        Show
                      </Button>
                    </td>
                  </tr>
                ))}
              </tbody>
            </Table>
          )}
        </Modal.Body>
        <Modal.Footer>
          <Button
            variant="outline-success"
            size="sm"
            style={SMALL_TEXT}
            disabled={!summary}
            onClick={() => setEntryOpen(true)}
          >
            New entry
          </Button>
          <Button
            variant="outline-primary"
            size="sm"
            style={SMALL_TEXT}
            onClick={() => setView(statement ? "list" : "statement")}
          >
            {statement ? "Invoices" : "Statement"}
          </Button>
          <Button variant="secondary" size="sm" style={SMALL_TEXT} onClick={close}>
            Close
          </Button>
        </Modal.Footer>
      </Modal>
      <EntryDialog
        show={entryOpen || shownEntry !== undefined}
        onClose={() => {
          setEntryOpen(false);
          setShownEntry(undefined);
        }}
        customer={summary}
        entry={shownEntry}
      />
      <InvoicePreview
        invoice={previewed}
        onClose={() => setPreviewed(undefined)}
        onCancel={
          shownNumber === undefined
            ? undefined
            : (reason) => cancelNumberedInvoice(shownNumber, reason)
        }
      />
    </>
  );
}
