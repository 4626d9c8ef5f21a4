import type { CSSProperties } from "react";
import { Table } from "react-bootstrap";
import type { Figure } from "./printedFigures";

/** Twelve equal columns share each row, so rows of two, three or four figures line up. */
const COLUMNS = 12;
const FIXED: CSSProperties = { tableLayout: "fixed" };

interface Props {
  /** One table row per group. */
  rows: Figure[][];
  className?: string;
  style?: CSSProperties;
}

/** Figures across the sheet, each its label over its value, a group to a row. */
export function FigureTable({ rows, className, style }: Props) {
  return (
    <Table
      bordered
      size="sm"
      className={`border-dark mb-1 ${className ?? ""}`}
      style={{ ...FIXED, ...style }}
    >
      <colgroup>
        {Array.from({ length: COLUMNS }, (_, i) => (
          <col key={i} />
        ))}
      </colgroup>
      <tbody>
        {rows.map((figures, row) => (
          <tr key={row}>
            {figures.map(({ label, value }) => (
              <td key={label} colSpan={COLUMNS / figures.length}>
                <div>{label}</div>
                <div className="fw-bold">{value}</div>
              </td>
            ))}
          </tr>
        ))}
      </tbody>
    </Table>
  );
}
