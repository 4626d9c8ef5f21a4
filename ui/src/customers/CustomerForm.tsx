import { Col, Form, Row } from "react-bootstrap";
import { FormDialog } from "../widgets/FormDialog";
import { AmountControl } from "../widgets/AmountControl";
import { NameControl } from "../widgets/NameControl";
import { NumberControl } from "../widgets/NumberControl";
import type { CustomerDetails } from "../store/records";
import {
  shownAmount,
  sideRefusal,
  type Account,
  type CustomerFormValues,
  type FormMode,
  type Side,
} from "./customerForm";

interface Props {
  show: boolean;
  onHide: () => void;
  mode: FormMode | "";
  values: CustomerFormValues;
  onDetail: (field: keyof CustomerDetails, text: string) => void;
  onSide: (account: Account, side: Side, text: string) => void;
  onSubmit: () => void;
  /** Asked for when an edit changes the balances; undefined when not asked. */
  reason?: string;
  onReason: (text: string) => void;
}

// Two rows of two fields: each account's "jama" beside its "baki".
const ACCOUNT_ROWS = [
  [
    { account: "cash", side: "jama", label: "Cash Jama", placeholder: "Enter jama cash" },
    { account: "cash", side: "baki", label: "Cash Baki", placeholder: "Enter baki cash" },
  ],
  [
    { account: "fine", side: "jama", label: "Fine Jama", placeholder: "Enter jama fine" },
    { account: "fine", side: "baki", label: "Fine Baki", placeholder: "Enter baki fine" },
  ],
] as const satisfies { account: Account; side: Side; label: string; placeholder: string }[][];

export function CustomerForm({
  show,
  onHide,
  mode,
  values,
  onDetail,
  onSide,
  onSubmit,
  reason,
  onReason,
}: Props) {
  return (
    <FormDialog
      show={show}
      onHide={onHide}
      size="lg"
      title={`${mode} Customer`}
      submitLabel={mode}
      onSubmit={onSubmit}
    >
      <Row className="mb-3">
        <Form.Group as={Col} controlId="customerName">
          <Form.Label>Name</Form.Label>
          <NameControl
            autoFocus
            placeholder="Name"
            value={values.customerDetails.name}
            onChange={(event) => onDetail("name", event.target.value)}
          />
        </Form.Group>
        <Form.Group as={Col} controlId="customerPhone">
          <Form.Label>Phone Number</Form.Label>
          <NumberControl
            required
            placeholder="Phone Number"
            value={values.customerDetails.p_no}
            onChange={(event) => onDetail("p_no", event.target.value)}
          />
        </Form.Group>
      </Row>
      {ACCOUNT_ROWS.map((fields) => (
        <Row className="mb-3" key={fields[0].account}>
          {fields.map(({ account, side, label, placeholder }) => (
            <Form.Group as={Col} key={side} controlId={`${account}-${side}`}>
              <Form.Label>{label}</Form.Label>
              <AmountControl
                placeholder={placeholder}
                shown={shownAmount(values[account][side])}
                refusal={sideRefusal(values[account][side], account, side)}
                onChange={(event) => onSide(account, side, event.target.value)}
              />
            </Form.Group>
          ))}
        </Row>
      ))}
      {reason !== undefined && (
        <Form.Group controlId="balanceReason">
          <Form.Label>Reason for changing the balances</Form.Label>
          <Form.Control
            required
            pattern=".*\S.*"
            maxLength={300}
            placeholder="Kept in the log with the change"
            value={reason}
            onChange={(event) => onReason(event.target.value)}
          />
        </Form.Group>
      )}
    </FormDialog>
  );
}
