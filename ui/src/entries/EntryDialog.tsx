import { useCallback, useRef, useState } from "react";
import { Button, Col, Form, Modal, Row } from "react-bootstrap";
import { FigureTable } from "../invoice/FigureTable";
import { accountsMoved, entryChange, entryProblem } from "../store/accountChanges";
import { cancelEntry, saveEntry } from "../store/entries";
import type { CustomerSummary, EntryFigures, EntryKind, EntryRecord } from "../store/records";
import { DEFAULT_SHOP_SETTINGS, useShopSettings } from "../store/settings";
import { pickedDateTimeText, readDecimal, storedText } from "../lib/values";
import { CancelWithReason } from "../widgets/CancelWithReason";
import { NumberControl } from "../widgets/NumberControl";
import { usePaperPrint } from "../widgets/usePaperPrint";
import { EntrySlip, type SlipPaper } from "./EntrySlip";
import { accountFigures, ENTRY_KINDS, FIELD_LABELS, KIND_FIELDS } from "./entryTexts";
import { LARGE_DIALOG } from "../widgets/largeDialog";

interface Props {
  show: boolean;
  onClose: () => void;
  /** The customer a new entry is for; not needed to show a saved one. */
  customer?: CustomerSummary;
  /** A saved entry to show, print or cancel; none: a new entry. */
  entry?: EntryRecord;
}

type Typed = Record<keyof EntryFigures, string>;
const NOTHING_TYPED: Typed = { cash: "", weight: "", tunch: "", fine: "", bhaw: "" };

const figuresOf = (typed: Typed): EntryFigures => ({
  cash: readDecimal(typed.cash),
  weight: readDecimal(typed.weight),
  tunch: readDecimal(typed.tunch),
  fine: readDecimal(typed.fine),
  bhaw: readDecimal(typed.bhaw),
});

/**
 * "New entry": cash or metal received or given, or a rate cut, for one
 * customer, with the accounts it leaves shown before it is saved; once
 * saved, its receipt slip to print. A saved entry opens on its slip.
 */
export function EntryDialog({ show, onClose, customer, entry }: Props) {
  const shop = useShopSettings()?.settings ?? DEFAULT_SHOP_SETTINGS;
  const [kind, setKind] = useState<EntryKind>("cashIn");
  const [typed, setTyped] = useState<Typed>(NOTHING_TYPED);
  const [note, setNote] = useState("");
  const [date, setDate] = useState("");
  const [saved, setSaved] = useState<EntryRecord>();
  const [paper, setPaper] = useState<SlipPaper>(shop.layout === "receipt80" ? "receipt80" : "a5");
  const [busy, setBusy] = useState(false);
  const printedElement = useRef<HTMLElement>(null);
  const printed = useCallback((element: HTMLElement | null) => {
    printedElement.current = element;
  }, []);
  const print = usePaperPrint(printedElement);

  const shown = entry ?? saved;
  const figures = figuresOf(typed);
  const problem = entryProblem(kind, figures);
  const before = customer && { fine: customer.fine, cash: customer.cash };
  const change = entryChange(kind, figures);
  const after =
    before &&
    accountsMoved(before, { fine: readDecimal(change.fine), cash: readDecimal(change.cash) });

  function close() {
    setTyped(NOTHING_TYPED);
    setNote("");
    setDate("");
    setSaved(undefined);
    onClose();
  }

  async function save() {
    if (!customer || problem) return;
    setBusy(true);
    const done = await saveEntry(
      { customer: customer.id, kind, figures, note, date: pickedDateTimeText(date) },
      shop.entryPrefix,
    );
    setBusy(false);
    if (done.ok) setSaved(done.value);
    else alert(`The entry could not be saved: ${done.reason} Nothing was changed.`);
  }

  return (
    <Modal show={show} onHide={close} size="lg" style={LARGE_DIALOG}>
      <Modal.Header closeButton>
        <Modal.Title>
          {shown ? `Entry ${shown.number}` : "New entry"}
          {!shown && customer && ` for ${storedText(customer.customerDetails?.name)}`}
        </Modal.Title>
      </Modal.Header>
      {shown ? (
        <>
          <Modal.Body style={{ background: "#e4e4e4", overflowX: "auto" }}>
            <div className="mx-auto" style={{ width: "fit-content" }}>
              <EntrySlip entry={shown} shop={shop} paper={paper} ref={printed} />
            </div>
          </Modal.Body>
          <Modal.Footer>
            {!shown.cancelled && (
              <CancelWithReason
                what="entry"
                onCancel={(reason) => cancelEntry(shown.id, reason)}
                onDone={close}
              />
            )}
            <Form.Select
              size="sm"
              aria-label="Paper of this print"
              style={{ width: "auto" }}
              value={paper}
              onChange={(event) => setPaper(event.target.value as SlipPaper)}
            >
              <option value="a5">A5 slip</option>
              <option value="receipt80">80 mm slip</option>
            </Form.Select>
            <Button variant="info" size="sm" onClick={() => print(paper)}>
              Print
            </Button>
            <Button variant="secondary" onClick={close}>
              Close
            </Button>
          </Modal.Footer>
        </>
      ) : (
        <Form
          onSubmit={(event) => {
            event.preventDefault();
            void save();
          }}
        >
          <Modal.Body>
            <Row className="mb-2">
              <Form.Group as={Col} controlId="entry-kind">
                <Form.Label>Entry</Form.Label>
                <Form.Select value={kind} onChange={(e) => setKind(e.target.value as EntryKind)}>
                  {Object.entries(ENTRY_KINDS).map(([value, label]) => (
                    <option key={value} value={value}>
                      {label}
                    </option>
                  ))}
                </Form.Select>
              </Form.Group>
              <Form.Group as={Col} controlId="entry-date">
                <Form.Label>On Date (now when empty)</Form.Label>
                <Form.Control
                  type="datetime-local"
                  value={date}
                  onChange={(event) => setDate(event.target.value)}
                />
              </Form.Group>
            </Row>
            <Row className="mb-2">
              {KIND_FIELDS[kind].map((field) => (
                <Form.Group as={Col} key={field} controlId={`entry-${field}`}>
                  <Form.Label>{FIELD_LABELS[field]}</Form.Label>
                  <NumberControl
                    required
                    step="any"
                    value={typed[field]}
                    onChange={(event) => setTyped({ ...typed, [field]: event.target.value })}
                  />
                </Form.Group>
              ))}
            </Row>
            <Form.Group className="mb-2" controlId="entry-note">
              <Form.Label>Note</Form.Label>
              <Form.Control
                maxLength={200}
                value={note}
                onChange={(event) => setNote(event.target.value)}
              />
            </Form.Group>
            {before && after && (
              <FigureTable
                className="text-center small"
                rows={[accountFigures("Now", before), accountFigures("After", after)]}
              />
            )}
            {problem && Object.values(typed).some((text) => text !== "") && (
              <div role="alert" className="text-danger small mt-1">
                {problem}
              </div>
            )}
          </Modal.Body>
          <Modal.Footer>
            <Button variant="secondary" onClick={close}>
              Close
            </Button>
            <Button type="submit" variant="primary" disabled={busy || problem !== undefined}>
              Save entry
            </Button>
          </Modal.Footer>
        </Form>
      )}
    </Modal>
  );
}
