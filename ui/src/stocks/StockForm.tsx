import { Col, Form, Row } from "react-bootstrap";
import { FormDialog } from "../widgets/FormDialog";
import { NumberControl } from "../widgets/NumberControl";
import { readDecimal } from "../store/values";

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
          <NumberControl
            required
            placeholder="Enter Item Qty."
            value={quantity > 0 ? quantity : ""}
            onChange={(event) => {
              const typed = readDecimal(event.target.value);
              const value = Number.isNaN(typed) ? 0 : typed;
              // Only a quantity above 0 stays in the field; otherwise the
              // field is blank and its required check stops the submit.
              if (!(value > 0)) event.target.value = "";
              onQuantity(value);
            }}
          />
        </Form.Group>
      </Row>
    </FormDialog>
  );
}
