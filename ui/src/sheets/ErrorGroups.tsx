import { ListGroup } from "react-bootstrap";
import { ERROR_GROUPS, errorGroups, type CheckedRow } from "./importRows";

/** How many errors of a kind are spelled out; the rest are counted. */
const SPELLED_OUT = 5;

/** The check's errors grouped by kind, each with its first few spelled out. */
export function ErrorGroups({ rows }: { rows: readonly CheckedRow<unknown>[] }) {
  const groups = errorGroups(rows);
  if (groups.length === 0) return null;
  return (
    <ListGroup className="mb-3" aria-label="Errors by kind">
      {groups.map(([kind, errors]) => (
        <ListGroup.Item key={kind} variant="danger">
          <div className="fw-bold">
            {ERROR_GROUPS[kind]}: {errors.length.toLocaleString("en-IN")}
          </div>
          <ul className="mb-0 small">
            {errors.slice(0, SPELLED_OUT).map((e) => (
              <li key={`${e.row}-${e.column}`}>
                Row {e.row}, {e.field}: expected {e.expected}; found “{e.found}”
              </li>
            ))}
            {errors.length > SPELLED_OUT && (
              <li>and {(errors.length - SPELLED_OUT).toLocaleString("en-IN")} more</li>
            )}
          </ul>
        </ListGroup.Item>
      ))}
    </ListGroup>
  );
}
