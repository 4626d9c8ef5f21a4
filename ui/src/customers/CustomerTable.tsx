import { Table } from "react-bootstrap";
import { SCREEN_TABLE_TEXT } from "../widgets/screenTable";
import { SpacerRow } from "../widgets/SpacerRow";
import { useWindowRows } from "../widgets/useWindowRows";
import type { CustomerSummary } from "../store/records";
import { CustomerRow, type CustomerActions } from "./CustomerRow";

const HEADINGS = [
  "#",
  "Cust. ID",
  "Name",
  "Phone Number",
  "Cash Jama",
  "Cash Baki",
  "Fine Jama",
  "Fine Baki",
  "On Date",
  "Actions",
];

interface Props extends CustomerActions {
  customers: CustomerSummary[];
}

export function CustomerTable({ customers, ...actions }: Props) {
  const { startRef, indexes, before, after, measureRow } = useWindowRows(
    customers.length,
    (i) => customers[i].id,
    49,
  );
  return (
    // Compact cells in text that Devanagari names read well in: at the
    // program's own 800 pixels every column and action fits the window.
    <Table
      striped
      bordered
      hover
      responsive
      size="sm"
      className="mt-3 text-center align-middle register-table"
      style={SCREEN_TABLE_TEXT}
    >
      <thead className="table-dark">
        <tr>
          {HEADINGS.map((heading) => (
            <th key={heading}>{heading}</th>
          ))}
        </tr>
      </thead>
      <tbody ref={startRef}>
        <SpacerRow height={before} columns={HEADINGS.length} />
      </tbody>
      <tbody>
        {indexes.map((i) => (
          <CustomerRow
            key={customers[i].id}
            customer={customers[i]}
            index={i}
            measureRow={measureRow}
            {...actions}
          />
        ))}
      </tbody>
      <tbody>
        <SpacerRow height={after} columns={HEADINGS.length} />
      </tbody>
    </Table>
  );
}
