import { useState } from "react";
import { Col, Form, Row } from "react-bootstrap";
import { FormDialog } from "../widgets/FormDialog";
import { NameControl } from "../widgets/NameControl";
import { NumberControl } from "../widgets/NumberControl";
import { readDecimal } from "../lib/values";
import { quantityRefusal } from "./pieces";

export type StockFormMode = "Add" | "Edit";

interface Props {
  show: boolean;
  onHide: () => void;
  mode: StockFormMode | "";
  name: string;
  quantity: number;
  onName: (text: string) => void;
  onQuantity: (quantity: number) => void;
  onSubmit: () => void;
}

export function StockForm(props: Props) {
  const { show, onHide, mode, name, quantity, onName, onQuantity, onSubmit } = props;
  return (
    <FormDialog
      show={show}
      onHide={onHide}
      size="xl"
      title={`${mode} ITEM`}
      submitLabel={mode}
      onSubmit={onSubmit}
    >
      <Row>
        <Form.Group as={Col} controlId="itemName">
          <Form.Label>Item Name</Form.Label>
          <NameControl
            autoFocus
            placeholder="Enter Item Name"
            value={name}
            onChange={(event) => onName(event.target.value)}
          />
        </Form.Group>
        <Form.Group as={Col} controlId="itemQty">
          <Form.Label>Item Qty.</Form.Label>
          <QuantityField quantity={quantity} onQuantity={onQuantity} />
        </Form.Group>
      </Row>
    </FormDialog>
  );
}

/**
 * The quantity: the form's quantity when it is above 0, else blank, until
 * typed into; then what was typed, unfinished text included. A quantity of 0
 * or below, or with a fraction, stays in the field with the reason below it,
 * and the form is not taken.
 */
function QuantityField({ quantity, onQuantity }: Pick<Props, "quantity" | "onQuantity">) {
  // the dialog's body is drawn anew each time it opens, and this with it
  const [typed, setTyped] = useState<string>();
  const text = typed ?? (quantity > 0 ? String(quantity) : "");
  return (
    <NumberControl
      required
      placeholder="Enter Item Qty."
      value={text}
      onText={setTyped}
      refusal={quantityRefusal(text)}
      onChange={(event) => {
        const read = readDecimal(event.currentTarget.value);
        onQuantity(Number.isNaN(read) ? 0 : read);
      }}
    />
  );
}
