import {
  useCallback,
  useEffect,
  useMemo,
  useRef,
  useState,
  type CSSProperties,
  type KeyboardEvent,
} from "react";
import { Button, Col, Container, Form, Table, Toast, ToastContainer } from "react-bootstrap";
import { useNavigate } from "react-router";
import { AmountControl } from "../widgets/AmountControl";
import { SCREEN_TABLE_TEXT } from "../widgets/screenTable";
import { PATHS } from "../lib/paths";
import { isCustomerChosen, useOpenInvoice } from "../openInvoice/openInvoice";
import { removeFromDraft } from "../store/draft";
import type { ChosenCustomer, InvoiceSnapshot, Payments, PurchaseLine } from "../store/records";
import { pickedDateTimeText, readDecimal, storedText } from "../lib/values";
import { AccountsRow, COLUMNS, FullRow, HeaderRow, RemainingRow, TotalsRow } from "./invoiceRows";
import { InvoicePreview } from "./InvoicePreview";
import { totals, updateLine, type EnteredKey } from "./lineMath";
import { LineRow } from "./LineRow";
import { settle } from "./settlement";
import { invoiceSnapshot, unusableFigure, unusableFigureMessage } from "../openInvoice/snapshot";

// The printed invoice keeps its 12-pixel text; on screen the text is sized
// for Devanagari names.
const TABLE_STYLE = {
  ...SCREEN_TABLE_TEXT,
  boxShadow: "rgba(0, 0, 0, 0.24) 0px 3px 8px",
} as const;

/** What the shopkeeper is told of a field whose text the figures do not hold. */
function untakenFieldMessage(field: HTMLInputElement): string {
  const row = field.closest("tr");
  const line = row?.querySelector("td")?.textContent?.trim();
  const where = row?.classList.contains("border-0") && line ? ` of line ${line}` : "";
  const label = (field.getAttribute("aria-label") ?? "A field").replace(/ :$/, "");
  return (
    `${label}${where} holds no number the ledger can ` +
    "keep (too large or unfinished). Correct it, then open the preview again."
  );
}

/** How long the notice of a Save stays. */
const SAVED_NOTICE_MS = 5000;

type PaymentKey = "payFine" | "bhaw" | "payCash";
/** The payment fields that kept the last invoice's values after its Save. */
type Kept = Partial<Record<PaymentKey, true | undefined>>;

/**
 * Enter in a line's field moves on to the next field: the line's next one,
 * the next line's weight after its labour rate, and the payments after the
 * last line. Nothing is submitted.
 */
function moveToNextField(event: KeyboardEvent<HTMLInputElement>) {
  event.preventDefault();
  const table = event.currentTarget.closest("table");
  const fields = [...(table?.querySelectorAll("input") ?? [])];
  fields[fields.indexOf(event.currentTarget) + 1]?.focus();
}

/** A payment field's number: the text read as a decimal, 0 when empty or no number. */
function paymentOf(text: string): number {
  const value = readDecimal(text);
  // -0 is kept as 0, so it reads back the same from a backup's JSON
  return Number.isNaN(value) ? 0 : value + 0;
}

/**
 * The invoice being written: the customer and previous accounts, the lines
 * with their arithmetic, the totals, what is paid now, and the settlement.
 */
export function InvoiceEditor() {
  const { customer, setCustomer, lines, setLines, save, lineKeys, isRestored } = useOpenInvoice();
  const { restoredPayments, takeRestoredPayments, keepPayments } = useOpenInvoice();
  const navigate = useNavigate();
  const [payFine, setPayFine] = useState(0);
  const [bhaw, setBhaw] = useState(0);
  const [payCash, setPayCash] = useState(0);
  const [choosingDate, setChoosingDate] = useState(false);
  const [previewed, setPreviewed] = useState<InvoiceSnapshot>();
  const [savedFor, setSavedFor] = useState<string>();
  const [kept, setKept] = useState<Kept>({});

  // The payments of an invoice brought back at start come back with it,
  // once; and every payment typed is kept in the draft with the lines.
  const [applied, setApplied] = useState<Payments>();
  if (restoredPayments && restoredPayments !== applied) {
    setApplied(restoredPayments);
    setPayFine(restoredPayments.payFine);
    setBhaw(restoredPayments.bhaw);
    setPayCash(restoredPayments.payCash);
  }
  useEffect(() => {
    if (restoredPayments) takeRestoredPayments();
  }, [restoredPayments, takeRestoredPayments]);
  useEffect(() => keepPayments({ payFine, bhaw, payCash }), [keepPayments, payFine, bhaw, payCash]);
  const table = useRef<HTMLTableElement>(null);
  // A record restored from an odd backup file may lack a part; the page still draws.
  const details = customer.customerDetails ?? {};
  const pFine = customer.fine ?? {};
  const pCash = customer.cash ?? {};

  // Worked out again whenever an input changes, so each figure on screen
  // follows from the others as they stand; the settlement's date is the time
  // of its last run.
  const total = useMemo(() => totals(lines, bhaw), [lines, bhaw]);
  const settlement = useMemo(
    () =>
      settle({
        pFine: customer.fine ?? {},
        pCash: customer.cash ?? {},
        total,
        payFine,
        bhaw,
        payCash,
      }),
    // the accounts come from the customer: a new customer value (chosen,
    // dated, or cleared after Save) settles again
    [customer, total, payFine, bhaw, payCash],
  );

  const enter = useCallback(
    (index: number, key: EnteredKey, text: string) =>
      setLines((current) =>
        current.map((line, i) =>
          i === index ? lineKeys.carry(line, updateLine(line, key, text)) : line,
        ),
      ),
    [setLines, lineKeys],
  );

  const remove = useCallback(
    (index: number, line: PurchaseLine) => {
      // The pieces go back to stock in the background, in one write with the
      // line leaving the draft; the line leaves the screen at once, whether
      // or not the item is still there to take them.
      void removeFromDraft(lineKeys.keyOf(line), line);
      setLines((current) => current.filter((_, i) => i !== index));
    },
    [setLines, lineKeys],
  );

  // The payment fields keep their values for the next invoice; those that
  // do are marked until they are typed into.
  function saved(invoice: InvoiceSnapshot) {
    setSavedFor(storedText(invoice.customerDetails?.name));
    const values: Record<PaymentKey, number> = { payFine, bhaw, payCash };
    setKept(
      Object.fromEntries(
        Object.entries(values)
          .filter(([, value]) => value > 0)
          .map(([key]) => [key, true]),
      ),
    );
  }

  function typedPayment(key: PaymentKey, set: (value: number) => void) {
    return (value: number) => {
      setKept((marked) => ({ ...marked, [key]: undefined }));
      set(value);
    };
  }

  function chooseDate(value: string) {
    const date = pickedDateTimeText(value);
    // an emptied field keeps the date already shown; the store is not written
    if (date !== undefined) setCustomer({ ...customer, date } as ChosenCustomer);
  }

  function openPreview() {
    if (!isCustomerChosen(customer)) {
      alert("Please select a customer first !!!");
      navigate(PATHS.customers);
      return;
    }
    // a field holding text that is no number has not been taken into the figures
    const untaken = [...(table.current?.querySelectorAll("input") ?? [])].find(
      (field) => field.validity.badInput,
    );
    if (untaken) {
      untaken.focus();
      alert(untakenFieldMessage(untaken));
      return;
    }
    const snapshot = invoiceSnapshot(
      customer,
      lines,
      total,
      { payFine, bhaw, payCash },
      settlement,
    );
    // an invoice is never shown for saving with a figure that is no number
    const unusable = unusableFigure(snapshot);
    if (unusable) {
      alert(unusableFigureMessage(unusable));
      return;
    }
    setPreviewed(snapshot);
  }

  async function saveShown(invoice: InvoiceSnapshot) {
    const stored = await save(invoice);
    if (stored.ok) saved(invoice);
    else
      alert(
        `The invoice could not be saved: ${stored.reason}; nothing was changed. ` +
          "The invoice is still open: press Preview and Save to try again.",
      );
  }

  return (
    <Container>
      <InvoicePreview
        invoice={previewed}
        onClose={() => setPreviewed(undefined)}
        onSave={saveShown}
      />
      <ToastContainer position="top-center" containerPosition="fixed" className="p-3">
        <Toast
          show={savedFor !== undefined}
          autohide
          delay={SAVED_NOTICE_MS}
          onClose={() => setSavedFor(undefined)}
          bg="success"
        >
          <Toast.Body className="text-white" role="status">
            Saved: invoice for {savedFor}
          </Toast.Body>
        </Toast>
      </ToastContainer>
      <Table
        ref={table}
        bordered
        size="sm"
        className="border-dark table-warning compact-table"
        style={TABLE_STYLE}
      >
        <thead className="table-primary border-dark">
          <FullRow>
            <Col xs={6} className="border-end border-dark">
              Name : {storedText(details.name)}
            </Col>
            <Col xs={3} className="border-end border-dark">
              Ph. No. : {storedText(details.p_no)}
            </Col>
            <Col xs={3}>
              <span
                role="button"
                tabIndex={0}
                onClick={() => setChoosingDate(!choosingDate)}
                onKeyDown={(event) => {
                  if (event.key === "Enter" || event.key === " ") {
                    event.preventDefault();
                    setChoosingDate(!choosingDate);
                  }
                }}
              >
                On Date :
              </span>{" "}
              {choosingDate ? (
                <Form.Control
                  type="datetime-local"
                  aria-label="On Date"
                  className="d-inline-block p-0 m-0 text-center"
                  style={{ maxHeight: "1.1rem", maxWidth: "6rem", fontSize: 12 }}
                  onChange={(event) => chooseDate(event.currentTarget.value)}
                />
              ) : (
                storedText(customer.date)
              )}
            </Col>
          </FullRow>
          <AccountsRow title="Purana" fine={pFine} cash={pCash} rule="start" />
        </thead>
        <tbody>
          <HeaderRow weight="Wt." className="text-center fw-bold table-dark" />
          {lines.length > 0
            ? lines.map((line, index) => (
                <LineRow
                  key={lineKeys.keyOf(line)}
                  line={line}
                  index={index}
                  restored={isRestored(line)}
                  onEnter={enter}
                  onRemove={remove}
                  onNext={moveToNextField}
                />
              ))
            : [0, 1, 2].map((row) => (
                <tr key={row} className="border-0" style={{ height: 32 }}>
                  {Array.from({ length: COLUMNS }, (_, cell) => (
                    <td key={cell} />
                  ))}
                </tr>
              ))}
          <TotalsRow total={total} />
          <FullRow className="fw-bold">
            <PaymentField
              label="Pay (Fine) :"
              placeholder="Enter Paid Fine"
              value={payFine}
              onValue={typedPayment("payFine", setPayFine)}
              kept={kept.payFine}
              style={{ marginLeft: 5 }}
            />
            <PaymentField
              label="Bhaw :"
              placeholder="Enter Bhaw"
              value={bhaw}
              onValue={typedPayment("bhaw", setBhaw)}
              kept={kept.bhaw}
              style={{ marginRight: 5 }}
            />
            <PaymentField
              label="Pay (Cash) :"
              placeholder="Enter Paid Amount"
              value={payCash}
              onValue={typedPayment("payCash", setPayCash)}
              kept={kept.payCash}
              style={{ marginLeft: 5 }}
            />
          </FullRow>
          <RemainingRow {...settlement} />
          <AccountsRow
            title="Naya"
            fine={settlement.nFine}
            cash={settlement.nCash}
            rule="end"
            coloured
            className="fw-bold table-secondary border-dark"
          />
        </tbody>
      </Table>
      <div className="text-center">
        <Button variant="dark" onClick={openPreview}>
          Preview
        </Button>
      </div>
    </Container>
  );
}

interface PaymentProps {
  label: string;
  placeholder: string;
  value: number;
  onValue: (value: number) => void;
  /** The value is the last invoice's, kept after its Save. */
  kept?: boolean;
  style: CSSProperties;
}

/** How a payment field that kept the last invoice's value looks. */
const KEPT_STYLE: CSSProperties = {
  background: "#fff3cd",
  borderColor: "#fd7e14",
  borderStyle: "dashed",
};
const KEPT_TEXT = "From the last invoice: type to change it for this one";

/** A payment entry: shows its value while above 0, else its placeholder. */
function PaymentField({ label, placeholder, value, onValue, kept, style }: PaymentProps) {
  return (
    <Col className="d-flex align-items-center">
      <span className="text-nowrap">{label}</span>&nbsp;
      <AmountControl
        placeholder={placeholder}
        aria-label={label}
        aria-description={kept ? KEPT_TEXT : undefined}
        title={kept ? KEPT_TEXT : undefined}
        data-kept={kept ? "last-invoice" : undefined}
        size="sm"
        className="text-center p-0"
        style={{ ...style, ...(kept ? KEPT_STYLE : {}) }}
        shown={value > 0 ? value : ""}
        onChange={(event) => onValue(paymentOf(event.currentTarget.value))}
      />
    </Col>
  );
}
