import { useState } from "react";
import { Button, Container } from "react-bootstrap";
import { EmptyStoreBox } from "../widgets/EmptyStoreBox";
import { useUndoNotices } from "../widgets/UndoNotices";
import { ExportButton } from "../sheets/ExportButton";
import { ImportWizard } from "../sheets/ImportWizard";
import { liveStocks } from "../store/db";
import { useLiveList } from "../store/liveList";
import type { StockItem } from "../store/records";
import { addStockItem, deleteStockItem, updateStockItem } from "../store/stocks";
import { storedText } from "../lib/values";
import { StockForm, type StockFormMode } from "./StockForm";
import { StockTable } from "./StockTable";
import { stocksTable } from "./stockExport";

export function StocksPage() {
  const items = useLiveList(liveStocks);
  const [formMode, setFormMode] = useState<StockFormMode | "">("");
  const [formName, setFormName] = useState("");
  const [formQuantity, setFormQuantity] = useState(0);
  const [editedKey, setEditedKey] = useState<number | "">("");
  const [formOpen, setFormOpen] = useState(false);
  const [importOpen, setImportOpen] = useState(false);
  const { offerPutBack, notices } = useUndoNotices();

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
    // the field says why; a web view that submits all the same stores nothing
    if (!(formQuantity > 0) || !Number.isInteger(formQuantity) || !formName.trim()) return;
    const fields = { itemName: formName, itemQty: formQuantity };
    if (formMode === "Add") {
      const added = await addStockItem(fields);
      if (!added.ok) {
        alert(notStored("added", added.reason));
        return;
      }
      setFormName("");
      setFormQuantity(0);
      setFormOpen(false);
    } else if (formMode === "Edit" && editedKey !== "") {
      const edited = await updateStockItem(editedKey, fields);
      if (!edited.ok) {
        alert(notStored("changed", edited.reason));
        return;
      }
      setFormOpen(false);
    }
  }

  // Deleted at once, without asking; the notice offers to put it back.
  async function remove(item: StockItem) {
    const deleted = await deleteStockItem(item.id);
    offerPutBack(storedText(item.itemName) || "The item", deleted);
  }

  return (
    <Container>
      {items && items.length > 0 ? (
        <StockTable items={items} onEdit={openEdit} onDelete={remove} />
      ) : (
        <EmptyStoreBox message="No item in stocks, please add items" className="my-5" />
      )}
      <Button variant="primary" className="container w-50 m-auto d-block" onClick={openAdd}>
        Add New Item
      </Button>
      <div className="d-flex justify-content-center gap-2 my-3">
        <Button variant="outline-primary" onClick={() => setImportOpen(true)}>
          Import
        </Button>
        <ExportButton table={async () => stocksTable(await liveStocks.complete())} />
      </div>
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
      <ImportWizard kind="stocks" show={importOpen} onClose={() => setImportOpen(false)} />
      {notices}
    </Container>
  );
}

/** What the shopkeeper is told when the store did not take the form's item. */
function notStored(done: "added" | "changed", reason: string): string {
  return `The item could not be ${done}: ${reason}. Nothing was changed; the form keeps what was typed.`;
}
