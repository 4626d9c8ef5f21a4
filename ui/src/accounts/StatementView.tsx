import dayjs from "dayjs";
import { useLiveQuery } from "dexie-react-hooks";
import { useMemo, useState } from "react";
import { Button, Form, Table } from "react-bootstrap";
import { OffScreen } from "../widgets/OffScreen";
import { PrintedPages } from "../widgets/PrintedPages";
import { SpacerRow } from "../widgets/SpacerRow";
import { useBoxRows } from "../widgets/useBoxRows";
import { usePrintOnDemand } from "../widgets/usePrintOnDemand";
import { customerEntries } from "../store/entries";
import type { CustomerRecord } from "../store/records";
import { useShopSettings } from "../store/settings";
import { dateTimeText, storedText } from "../lib/values";
import { ALL_DAYS, rangeRefusal, rangeText, type DayRange } from "../lib/dateRange";
import { DayRangeFields } from "../widgets/DayRangeFields";
import { statementOf } from "./statement";
import { ExportButton } from "../sheets/ExportButton";
import { statementTable } from "./accountsExport";
import { STATEMENT_HEADINGS, StatementRow, statementLines } from "./StatementRow";

interface Props {
  /** The customer's whole record, with its invoices. */
  customer: CustomerRecord;
}

const HEAD = (
  <tr>
    {STATEMENT_HEADINGS.map((heading) => (
      <th key={heading}>{heading}</th>
    ))}
  </tr>
);

/** A customer's statement (khata) over a range of days, on screen and printed. */
export function StatementView({ customer }: Props) {
  const [range, setRange] = useState<DayRange>(ALL_DAYS);
  const today = dayjs().format("YYYY-MM-DD");
  const id = customer.id;
  const entries = useLiveQuery(() => customerEntries(id), [id]);
  // a refused range shows no balance at all rather than a wrong one
  const refused = rangeRefusal(range) !== "";
  const lines = useMemo(
    () => (refused ? [] : statementLines(statementOf(customer, range, today, entries))),
    [customer, range, today, refused, entries],
  );
  const { boxRef, startRef, indexes, before, after, measureRow } = useBoxRows(
    lines.length,
    (i) => i,
    33,
  );
  const name = storedText(customer.customerDetails?.name);
  const phone = storedText(customer.customerDetails?.p_no);
  const { print, shopName, ...printing } = usePrintOnDemand(
    `Statement ${name}`,
    useShopSettings()?.settings,
  );

  return (
    <>
      <Form className="d-flex flex-wrap align-items-center gap-2 mb-2">
        <div className="me-auto">
          <div>
            Name : <strong>{name}</strong>
          </div>
          <div>Ph. No. : {phone}</div>
        </div>
        <DayRangeFields range={range} onChange={setRange} id="statement" />
        <Button variant="outline-secondary" size="sm" onClick={() => setRange(ALL_DAYS)}>
          All dates
        </Button>
        <ExportButton size="sm" table={() => statementTable(customer, lines)} disabled={refused} />
        <Button variant="info" size="sm" onClick={print} disabled={refused}>
          Print
        </Button>
      </Form>
      <div
        ref={boxRef}
        style={{ maxHeight: "calc(100vh - 280px)", minHeight: 160, overflow: "auto" }}
      >
        <Table
          bordered
          size="sm"
          className="text-center align-middle mb-0"
          style={{ fontSize: 12, whiteSpace: "nowrap" }}
          aria-label="Statement"
        >
          <thead className="table-dark" style={{ position: "sticky", top: 0, zIndex: 1 }}>
            {HEAD}
          </thead>
          <tbody ref={startRef}>
            <SpacerRow height={before} columns={STATEMENT_HEADINGS.length} />
          </tbody>
          <tbody>
            {indexes.map((i) => (
              <StatementRow key={i} line={lines[i]} index={i} measureRow={measureRow} />
            ))}
          </tbody>
          <tbody>
            <SpacerRow height={after} columns={STATEMENT_HEADINGS.length} />
          </tbody>
        </Table>
      </div>
      <OffScreen {...printing}>
        <PrintedPages
          shopName={shopName}
          heading={
            <>
              <div>
                <strong>Statement</strong> of {name}, Ph. No. {phone}
              </div>
              <div>
                Dates: {rangeText(range)} · printed {dateTimeText()}
              </div>
            </>
          }
          runningHead={`Statement of ${name}, ${rangeText(range)}`}
          head={HEAD}
          rows={lines.map((line, i) => (
            <StatementRow key={i} line={line} />
          ))}
          pageRows={{ first: 34, next: 38 }}
        />
      </OffScreen>
    </>
  );
}
