import { useMemo, useState } from "react";
import { Form, Table } from "react-bootstrap";
import { SpacerRow } from "../widgets/SpacerRow";
import { useBoxRows } from "../widgets/useBoxRows";
import { fieldsOf, type ImportKind, type Mapping } from "./headers";
import type { CheckedRow } from "./importRows";

interface Props {
  kind: ImportKind;
  headers: string[];
  mapping: Mapping<string>;
  rows: readonly CheckedRow<unknown>[];
  /** Whether the good rows have been imported. */
  imported?: boolean;
}

/**
 * Every checked row with the cells of the chosen columns, each error beside
 * its cell. Only the rows in sight are drawn: a file may hold thousands.
 */
export function CheckedRows({ kind, headers, mapping, rows, imported }: Props) {
  const withErrors = useMemo(() => rows.filter((row) => row.errors.length > 0), [rows]);
  const [onlyErrors, setOnlyErrors] = useState(withErrors.length > 0);
  const shown = onlyErrors ? withErrors : rows;
  const columns = fieldsOf(kind).flatMap(({ field, label }) => {
    const column = mapping[field];
    return column === undefined ? [] : [{ label, column, header: headers[column] }];
  });
  const { boxRef, startRef, indexes, before, after, measureRow } = useBoxRows(
    shown.length,
    (i) => shown[i].row,
    34,
  );
  const width = columns.length + 2;

  return (
    <>
      <Form.Check
        type="switch"
        id="onlyRowsWithErrors"
        label="Only the rows with errors"
        checked={onlyErrors}
        disabled={withErrors.length === 0}
        onChange={(event) => setOnlyErrors(event.target.checked)}
      />
      <div ref={boxRef} style={{ maxHeight: "45vh", overflow: "auto" }}>
        <Table bordered size="sm" className="small align-middle mb-0" aria-label="Checked rows">
          <thead className="table-light" style={{ position: "sticky", top: 0, zIndex: 1 }}>
            <tr>
              <th>Row</th>
              {columns.map(({ label, header }) => (
                <th key={label} title={header}>
                  {label}
                </th>
              ))}
              <th>Result</th>
            </tr>
          </thead>
          <tbody ref={startRef}>
            <SpacerRow height={before} columns={width} />
          </tbody>
          <tbody>
            {indexes.map((index) => {
              const row = shown[index];
              return (
                <tr key={row.row} data-index={index} ref={measureRow}>
                  <th>{row.row}</th>
                  {columns.map(({ label, column }) => {
                    const cell = row.cells[column];
                    const errors = row.errors.filter((e) => e.column === column);
                    return (
                      <td key={label} className={errors.length > 0 ? "table-danger" : undefined}>
                        {cell?.formula ?? cell?.text}
                        {errors.map((e) => (
                          <div key={e.kind} className="text-danger">
                            expected {e.expected}
                          </div>
                        ))}
                      </td>
                    );
                  })}
                  <td>{row.errors.length > 0 ? "left out" : imported ? "imported" : "ready"}</td>
                </tr>
              );
            })}
          </tbody>
          <tbody>
            <SpacerRow height={after} columns={width} />
          </tbody>
        </Table>
      </div>
    </>
  );
}
