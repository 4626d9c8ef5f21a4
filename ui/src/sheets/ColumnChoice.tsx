import { Form, Table } from "react-bootstrap";
import { columnLetter, fieldsOf, type ImportKind, type Mapping } from "./headers";

interface Props {
  kind: ImportKind;
  headers: string[];
  mapping: Mapping<string>;
  onChange: (mapping: Mapping<string>) => void;
}

/** The column each field is read from, proposed from the headers and changeable. */
export function ColumnChoice({ kind, headers, mapping, onChange }: Props) {
  return (
    <Table bordered size="sm" className="align-middle" aria-label="Columns for the fields">
      <thead>
        <tr>
          <th>Field</th>
          <th>Column of the file</th>
        </tr>
      </thead>
      <tbody>
        {fieldsOf(kind).map(({ field, label, required }) => (
          <tr key={field}>
            <td>
              <label htmlFor={`column-${field}`}>{label}</label>
              {required && <span className="text-danger"> *</span>}
            </td>
            <td>
              <Form.Select
                id={`column-${field}`}
                size="sm"
                value={mapping[field] ?? ""}
                onChange={(event) => {
                  const value = event.target.value;
                  const next = { ...mapping };
                  if (value === "") delete next[field];
                  else next[field] = Number(value);
                  onChange(next);
                }}
              >
                <option value="">Not in the file</option>
                {headers.map((header, column) => (
                  <option key={column} value={column}>
                    {columnLetter(column)}: {header || "(no header)"}
                  </option>
                ))}
              </Form.Select>
            </td>
          </tr>
        ))}
      </tbody>
    </Table>
  );
}
