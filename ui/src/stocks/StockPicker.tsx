import { memo, useState, type FormEvent } from "react";
import { Button, Form, Table } from "react-bootstrap";
import { NumberControl } from "../widgets/NumberControl";
import { SCREEN_TABLE_TEXT } from "../widgets/screenTable";
import { liveStocks } from "../store/db";
import { useLiveList } from "../store/liveList";
import type { StockItem } from "../store/records";
import { storedText } from "../lib/values";
import { pickRefusal } from "./pieces";

/**
 * Takes pieces of `item` into the open invoice; settles with whether they
 * were taken (when not, the row keeps the number typed).
 */
export type OnPick = (item: StockItem, quantity: number) => Promise<boolean>;

interface Props {
  /** Whether the open invoice has its customer: until it has, nothing is picked. */
  customerChosen: boolean;
  onPick: OnPick;
}

/** Takes pieces out of stock into the open invoice, one row per stock item. */
export function StockPicker({ customerChosen, onPick }: Props) {
  const items = useLiveList(liveStocks);

  if (!customerChosen) {
    return (
      <div style={{ background: "#e4e4e4" }} className="text-center border py-4">
        <h4>First select a customer</h4>
      </div>
    );
  }
  return (
    // Compact cells, and a sideways scroll rather than an overlap should the
    // column still be too narrow: the picker has a quarter of the window.
    <Table
      bordered
      striped
      responsive
      size="sm"
      className="text-center table-warning align-middle"
      style={SCREEN_TABLE_TEXT}
    >
      {/* the headings smaller than the names below them, for the column's room at 800 pixels */}
      <thead style={{ fontSize: 12 }}>
        <tr className="table-dark">
          <th>#</th>
          <th>Iteam Name</th>
          <th>In Stock Qty.</th>
          <th>Added Qty.</th>
        </tr>
      </thead>
      <tbody>
        {items?.map((item, i) => (
          <PickerRow key={item.id} item={item} position={i + 1} onPick={onPick} />
        ))}
      </tbody>
    </Table>
  );
}

interface RowProps {
  item: StockItem;
  position: number;
  onPick: OnPick;
}

const PickerRow = memo(function PickerRow({ item, position, onPick }: RowProps) {
  const [typed, setTyped] = useState("");

  // Runs once the web view has checked the field: it holds a whole number.
  async function add(event: FormEvent<HTMLFormElement>) {
    event.preventDefault();
    const form = event.currentTarget;
    // a web view that submits a refused count all the same takes nothing
    if (!form.checkValidity()) return;
    const field = form.elements.namedItem("quantity") as HTMLInputElement;
    const submitted = field.value;
    // not taken: no line, and the field keeps its number
    if (!(await onPick(item, field.valueAsNumber))) return;
    // taken: the field empties, unless the next number was typed into it
    // while these pieces were being written
    if (field.value === submitted) {
      form.reset();
      setTyped("");
    }
  }

  return (
    <tr>
      <td>{position}</td>
      <td>{storedText(item.itemName)}</td>
      <td>{storedText(item.itemQty)}</td>
      <td className="px-0">
        {/* side by side from the large breakpoint on (a quarter of 992 pixels
            has the room); below it, where the column is too narrow, the
            button goes below the field */}
        <Form
          className="d-flex flex-wrap flex-lg-nowrap justify-content-center align-items-center gap-1"
          onSubmit={add}
          aria-label={`Add ${storedText(item.itemName)}`}
        >
          <NumberControl
            name="quantity"
            required
            placeholder="Qty"
            onText={setTyped}
            refusal={pickRefusal(typed)}
            size="sm"
            className="text-center px-1"
            style={{ flex: "0 0 40px", maxWidth: 40, marginLeft: 5, fontSize: 12 }}
          />
          <Button type="submit" variant="dark" size="sm" style={{ fontSize: 12 }}>
            Add
          </Button>
        </Form>
      </td>
    </tr>
  );
});
