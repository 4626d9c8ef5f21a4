import { Button, Table } from "react-bootstrap";
import { FaPencilAlt, FaTrashAlt } from "react-icons/fa";
import type { StockItem } from "../store/records";
import { storedText } from "../lib/values";

interface Props {
  items: StockItem[];
  onEdit: (item: StockItem) => void;
  onDelete: (item: StockItem) => void;
}

export function StockTable({ items, onEdit, onDelete }: Props) {
  return (
    <Table striped bordered hover className="mt-3 align-middle">
      <thead>
        <tr className="text-center table-dark">
          <th>S.NO.</th>
          <th>Item Name</th>
          <th>Item Qty.</th>
          <th>Edit</th>
          <th>Delete</th>
        </tr>
      </thead>
      <tbody className="text-center">
        {items.map((item, i) => (
          <tr key={item.id}>
            <td>{i + 1}</td>
            <td>{storedText(item.itemName)}</td>
            <td>{storedText(item.itemQty)}</td>
            <td>
              <Button variant="warning" aria-label="Edit" onClick={() => onEdit(item)}>
                <FaPencilAlt />
              </Button>
            </td>
            <td>
              <Button variant="danger" aria-label="Delete" onClick={() => onDelete(item)}>
                <FaTrashAlt />
              </Button>
            </td>
          </tr>
        ))}
      </tbody>
    </Table>
  );
}
