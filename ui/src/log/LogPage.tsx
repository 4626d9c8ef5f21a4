import { useLiveQuery } from "dexie-react-hooks";
import { Fragment, useMemo, useState } from "react";
import { Button, Container, Form, Table } from "react-bootstrap";
import { DayRangeFields } from "../widgets/DayRangeFields";
import { liveSummaries } from "../store/db";
import { readLog } from "../store/editLog";
import { useChainCheck } from "../store/logCheck";
import { useLiveList } from "../store/liveList";
import type { LogKind } from "../store/records";
import { storedText } from "../lib/values";
import { EVERY_ENTRY, LOG_KINDS, logMatches, logRow, type LogFilter } from "./logRows";
import { exportLog } from "./logExport";

/** How many more entries "Show more" reads. */
const PAGE = 100;

/**
 * The edit log, newest first, narrowed to a range of days, a customer and
 * a kind; the entries kept can be saved as CSV. Nothing here changes it.
 */
export function LogPage() {
  const [filter, setFilter] = useState<LogFilter>(EVERY_ENTRY);
  const [count, setCount] = useState(PAGE);
  const [open, setOpen] = useState<number>();
  const [exporting, setExporting] = useState(false);
  const customers = useLiveList(liveSummaries);
  const check = useChainCheck();
  const entries = useLiveQuery(
    () => readLog((entry) => logMatches(entry, filter), count, filter.customer),
    [filter, count],
  );
  const rows = useMemo(() => entries?.map((entry) => ({ entry, row: logRow(entry) })), [entries]);
  const change = (next: Partial<LogFilter>) => {
    setFilter({ ...filter, ...next });
    setCount(PAGE);
  };

  return (
    <Container className="px-1">
      <div className="d-flex flex-wrap align-items-end gap-2 my-2">
        <DayRangeFields range={filter.range} onChange={(range) => change({ range })} id="log" />
        <Form.Select
          size="sm"
          aria-label="Customer"
          style={{ width: 160 }}
          value={filter.customer ?? ""}
          onChange={(e) =>
            change({ customer: e.target.value === "" ? undefined : Number(e.target.value) })
          }
        >
          <option value="">Every customer</option>
          {customers?.map((customer) => (
            <option key={customer.id} value={customer.id}>
              {storedText(customer.customerDetails?.name)} (
              {storedText(customer.customerDetails?.p_no)})
            </option>
          ))}
        </Form.Select>
        <Form.Select
          size="sm"
          aria-label="Kind"
          style={{ width: 130 }}
          value={filter.kind ?? ""}
          onChange={(e) =>
            change({ kind: e.target.value === "" ? undefined : (e.target.value as LogKind) })
          }
        >
          <option value="">Every kind</option>
          {Object.entries(LOG_KINDS).map(([kind, label]) => (
            <option key={kind} value={kind}>
              {label}
            </option>
          ))}
        </Form.Select>
        <Button
          size="sm"
          variant="outline-primary"
          disabled={exporting}
          onClick={async () => {
            setExporting(true);
            const done = await exportLog(filter);
            setExporting(false);
            if (!done.ok) alert(`The log could not be saved as CSV: ${done.reason}`);
          }}
        >
          {exporting ? "Saving…" : "Save as CSV"}
        </Button>
      </div>
      <div
        role="status"
        className={`small mb-1 ${check.state === "broken" ? "text-danger fw-bold" : "text-muted"}`}
      >
        {check.state === "checking" && "The log's chain is being checked…"}
        {check.state === "sound" && `The log's chain is sound up to entry ${check.point.upTo}.`}
        {check.state === "broken" &&
          `The log's chain is broken at entry ${check.broken.id}: ${check.broken.problem}`}
        {check.state === "failed" && `The log's chain could not be checked: ${check.reason}`}
      </div>
      <Table bordered size="sm" className="small align-middle" aria-label="Log">
        <thead className="table-dark">
          <tr>
            <th>No.</th>
            <th>Time</th>
            <th>Kind</th>
            <th>Action</th>
            <th>Record</th>
            <th>Reason</th>
            <th />
          </tr>
        </thead>
        <tbody>
          {rows?.map(({ entry, row }) => (
            <Fragment key={entry.id}>
              <tr>
                <td>{row[0]}</td>
                <td className="text-nowrap">{row[1]}</td>
                <td>{row[2]}</td>
                <td>{row[3]}</td>
                <td className="text-nowrap">{row[6]}</td>
                <td>{row[7]}</td>
                <td>
                  <Button
                    size="sm"
                    variant="link"
                    className="p-0"
                    onClick={() => setOpen(open === entry.id ? undefined : entry.id)}
                  >
                    {open === entry.id ? "Hide" : "Details"}
                  </Button>
                </td>
              </tr>
              {open === entry.id && (
                <tr>
                  <td colSpan={7}>
                    <div>
                      {row[4]} {row[5]}
                    </div>
                    <div className="text-break">Before: {row[8] || "nothing"}</div>
                    <div className="text-break">After: {row[9] || "nothing"}</div>
                    <div className="text-muted text-break">SHA-256: {row[10]}</div>
                  </td>
                </tr>
              )}
            </Fragment>
          ))}
        </tbody>
      </Table>
      {rows && rows.length === 0 && (
        <p role="status" className="text-muted">
          No log entry matches.
        </p>
      )}
      {rows && rows.length === count && (
        <Button
          size="sm"
          variant="outline-secondary"
          className="mb-3"
          onClick={() => setCount(count + PAGE)}
        >
          Show more
        </Button>
      )}
    </Container>
  );
}
