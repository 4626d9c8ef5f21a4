import { Table } from "react-bootstrap";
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
    <Table striped bordered hover responsive className="mt-3 text-center align-middle">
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
