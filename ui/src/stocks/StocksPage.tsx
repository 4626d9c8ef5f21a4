import { useState } from "react";
import { Button, Container } from "react-bootstrap";
import { EmptyStoreBox } from "../widgets/EmptyStoreBox";
import { db, liveStocks } from "../store/db";
import { useLiveList } from "../store/liveList";
import type { StockItem } from "../store/records";
import { StockForm, type StockFormMode } from "./StockForm";
import { StockTable } from "./StockTable";

export function StocksPage() {
  const items = useLiveList(liveStocks);
  const [formMode, setFormMode] = useState<StockFormMode | "">("");
  const [formName, setFormName] = useState("");
  const [formQuantity, setFormQuantity] = useState(0);
  const [editedKey, setEditedKey] = useState<number | "">("");
  const [formOpen, setFormOpen] = useState(false);

  function openAdd() {
    setFormMode("Add");
    setFormName("");
    setFormQuantity(0);
    setFormOpen(true);
  }

  function openEdit(item: StockItem) {
    setFormMode("Edit");
    setEditedKey(item.id);
    setFormName(item.itemName);
    setFormQuantity(item.itemQty);
    setFormOpen(true);
  }

  // The form stays open while the write is under way, and stays open with
  // its values if the store does not complete it.
  async function submitForm() {
    if (!(formQuantity > 0)) return;
    const fields = { itemName: formName, itemQty: formQuantity };
    if (formMode === "Add") {
      if (!(await stored(db.Stocks.add(fields)))) return;
      setFormName("");
      setFormQuantity(0);
      setFormOpen(false);
    } else if (formMode === "Edit" && editedKey !== "") {
      if (!(await stored(db.Stocks.update(editedKey, fields)))) return;
      setFormOpen(false);
    }
  }

  return (
    <Container>
      {items && items.length > 0 ? (
        <StockTable
          items={items}
          onEdit={openEdit}
          onDelete={(item) => db.Stocks.delete(item.id)}
        />
      ) : (
        <EmptyStoreBox message="No item in stocks, please add items" className="my-5" />
      )}
      <Button variant="primary" className="container w-50 m-auto d-block" onClick={openAdd}>
        Add New Item
      </Button>
      <StockForm
        show={formOpen}
        onHide={() => setFormOpen(false)}
        mode={formMode}
        name={formName}
        quantity={formQuantity}
        onName={setFormName}
        onQuantity={setFormQuantity}
        onSubmit={submitForm}
      />
    </Container>
  );
}

/** Whether a write was stored; a failed stock write is not reported. */
function stored(write: Promise<unknown>): Promise<boolean> {
  return write.then(
    () => true,
    () => false,
  );
}
