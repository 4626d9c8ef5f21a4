import { useState } from "react";
import { Col, Form, Row } from "react-bootstrap";
import { FormDialog } from "../widgets/FormDialog";
import { NumberControl } from "../widgets/NumberControl";
import { readDecimal } from "../lib/values";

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
          <Form.Control
            type="text"
            required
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

/** Why the form is not taken with a quantity of 0 or below. */
export const QUANTITY_REFUSED = "Quantity must be above 0";

/**
 * The quantity: the form's quantity when it is above 0, else blank, until
 * typed into; then what was typed. A quantity of 0 or below stays in the
 * field, and the web view's own check says why the form is not taken.
 */
function QuantityField({ quantity, onQuantity }: Pick<Props, "quantity" | "onQuantity">) {
  // the dialog's body is drawn anew each time it opens, and this with it
  const [typed, setTyped] = useState<string>();
  return (
    <NumberControl
      required
      placeholder="Enter Item Qty."
      value={typed ?? (quantity > 0 ? quantity : "")}
      onChange={(event) => {
        const field = event.currentTarget;
        const read = readDecimal(field.value);
        const value = Number.isNaN(read) ? 0 : read;
        // an empty field is told by its required check
        field.setCustomValidity(field.value !== "" && !(value > 0) ? QUANTITY_REFUSED : "");
        setTyped(field.value);
        onQuantity(value);
      }}
    />
  );
}
