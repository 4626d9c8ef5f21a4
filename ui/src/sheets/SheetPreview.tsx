import { Col, Form, Row, Table } from "react-bootstrap";
import type { SheetCell } from "./cellValues";
import { columnLetter } from "./headers";

/** How many of the sheet's first rows are shown to choose the header row from. */
const SHOWN_ROWS = 8;

interface Props {
  sheets: string[];
  sheetIndex: number;
  /** The sheet's first rows. */
  rows: SheetCell[][];
  rowCount: number;
  /** From 1. */
  headerRow: number;
  onSheet: (index: number) => void;
  onHeaderRow: (row: number) => void;
}

/** The sheet to import and its header row, with the sheet's first rows to choose from. */
export function SheetPreview({
  sheets,
  sheetIndex,
  rows,
  rowCount,
  headerRow,
  onSheet,
  onHeaderRow,
}: Props) {
  const shown = rows.slice(0, Math.max(SHOWN_ROWS, headerRow + 2));
  const width = Math.min(
    12,
    shown.reduce((most, row) => Math.max(most, row.length), 0),
  );
  return (
    <>
      <Row className="mb-3 g-3">
        {sheets.length > 1 && (
          <Form.Group as={Col} sm={6} controlId="importSheet">
            <Form.Label>Sheet</Form.Label>
            <Form.Select value={sheetIndex} onChange={(e) => onSheet(Number(e.target.value))}>
              {sheets.map((name, i) => (
                <option key={name} value={i}>
                  {name}
                </option>
              ))}
            </Form.Select>
          </Form.Group>
        )}
        <Form.Group as={Col} sm={6} controlId="importHeaderRow">
          <Form.Label>Header row</Form.Label>
          <Form.Select value={headerRow} onChange={(e) => onHeaderRow(Number(e.target.value))}>
            {shown.map((_, i) => (
              <option key={i} value={i + 1}>
                Row {i + 1}
              </option>
            ))}
          </Form.Select>
        </Form.Group>
      </Row>
      {rowCount === 0 ? (
        <p>This sheet is empty: choose another.</p>
      ) : (
        <Table bordered size="sm" responsive className="small" aria-label="First rows of the sheet">
          <thead>
            <tr>
              <th />
              {Array.from({ length: width }, (_, c) => (
                <th key={c} className="text-center text-secondary">
                  {columnLetter(c)}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {shown.map((row, r) => (
              <tr key={r} className={r + 1 === headerRow ? "table-primary fw-bold" : undefined}>
                <th className="text-secondary">{r + 1}</th>
                {Array.from({ length: width }, (_, c) => (
                  <td key={c}>{row[c]?.formula ?? row[c]?.text}</td>
                ))}
              </tr>
            ))}
          </tbody>
        </Table>
      )}
      <p className="small text-secondary">
        {rowCount.toLocaleString("en-IN")} rows in this sheet,{" "}
        {(rowCount - headerRow).toLocaleString("en-IN")} below the header row.
      </p>
    </>
  );
}
