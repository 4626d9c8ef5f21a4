import { useMemo, useState } from "react";
import { Col, Container, Form, Row } from "react-bootstrap";
import { FaSearch } from "react-icons/fa";
import { MdCancel } from "react-icons/md";
import { DayField } from "../widgets/DayField";
import { EmptyStoreBox } from "../widgets/EmptyStoreBox";
import { InvoicePreview } from "../invoice/InvoicePreview";
import { ALL_DAYS, type DayRange } from "../lib/dateRange";
import { DayRangeFields } from "../widgets/DayRangeFields";
import { customerQuery } from "../lib/finding";
import { liveEntries, liveInvoices } from "../store/db";
import { cancelInvoice, storedInvoice } from "../store/invoices";
import { useListComplete, useLiveList } from "../store/liveList";
import type { EntryRecord, InvoiceRecord, InvoiceSnapshot } from "../store/records";
import { entriesFiltered } from "./dayBook";
import { historyFilteredInSteps, useHistoryFiltered } from "./filterInSteps";
import { nextTask } from "../lib/nextTask";
import { dayBookTable, salesRegisterTable } from "./historyExport";
import { ExportButton } from "../sheets/ExportButton";
import { DayBookTotalsRow } from "./DayBookTotalsRow";
import { dayText, entriesOnDay, invoicesOnDay } from "./dayFilter";
import { HistoryTable } from "./HistoryTable";
import { noResultText } from "./noResult";
import { useDayBookTotals, useEntryTotals } from "./useDayBookTotals";

const NONE: InvoiceRecord[] = [];

/** A day's invoices, kept only while the stored list they were taken from is current. */
interface DayFilter {
  of: InvoiceRecord[];
  found: InvoiceRecord[];
  /** The day, "DD/MM/YYYY". */
  day: string;
}

/**
 * Every saved invoice, the last saved first, found by day, by customer and
 * by a range of days, and shown again; with the totals of those shown.
 */
export function InvoiceHistoryPage() {
  const stored = useLiveList(liveInvoices);
  const complete = useListComplete(liveInvoices);
  const [dateField, setDateField] = useState("");
  const [filter, setFilter] = useState<DayFilter>();
  const [previewed, setPreviewed] = useState<InvoiceSnapshot>();
  const [shownKey, setShownKey] = useState<number>();
  const [customer, setCustomer] = useState("");
  const [range, setRange] = useState<DayRange>(ALL_DAYS);

  // Any change to the store gives a new stored list, which drops the day
  // filter; the customer and the range go on narrowing whatever is listed,
  // a step at a time.
  const listed = filter && filter.of === stored ? filter.found : (stored ?? NONE);
  const query = useMemo(() => ({ customer: customerQuery(customer), range }), [customer, range]);
  const shown = useHistoryFiltered(listed, query);
  const totals = useDayBookTotals(shown, complete);
  const entries = useLiveList(liveEntries);
  const entriesComplete = useListComplete(liveEntries);
  const ofEntries = useEntryTotals(entries, entriesComplete, query);
  const dayFiltered = filter && filter.of === stored ? filter.day : undefined;
  // said only once every invoice has been read: until then, one may still match
  const noResult =
    complete && shown.length === 0
      ? noResultText({ day: dayFiltered, customer, range })
      : undefined;

  // The filter runs over every stored invoice, so it waits for the list to
  // have been read in full.
  async function filterByDay() {
    const all = await liveInvoices.complete();
    const day = dayText(dateField);
    setFilter({ of: all, found: invoicesOnDay(all, day), day });
  }

  // Every invoice the screen narrows to, read to the end of the store first.
  async function allShown(): Promise<readonly InvoiceRecord[]> {
    const all = await liveInvoices.complete();
    const listed = dayFiltered ? invoicesOnDay(all, dayFiltered) : all;
    const filter = { customer: customerQuery(customer), range };
    // a hundred thousand invoices are looked through in steps, as the screen does
    return (await historyFilteredInSteps(listed, filter, () => true, nextTask)) ?? [];
  }

  // The entries the screen narrows to; a day picked by the date box narrows them too.
  async function allEntriesShown(): Promise<readonly EntryRecord[]> {
    const all = await liveEntries.complete();
    const onDay = dayFiltered ? entriesOnDay(all, dayFiltered) : all;
    return entriesFiltered(onDay, { customer: customerQuery(customer), range });
  }

  function show(record: InvoiceRecord) {
    setPreviewed(storedInvoice(record.Invoice?.invoice));
    setShownKey(record.id);
  }

  return (
    <>
      <InvoicePreview
        invoice={previewed}
        onClose={() => setPreviewed(undefined)}
        onCancel={shownKey === undefined ? undefined : (reason) => cancelInvoice(shownKey, reason)}
      />
      <Container>
        <Row>
          <Col xs="auto" className="d-flex align-items-center gap-1 my-3 px-0">
            <Form.Control
              type="search"
              size="sm"
              placeholder="Name, phone or bill no."
              aria-label="Customer"
              style={{ width: 150 }}
              value={customer}
              onChange={(event) => setCustomer(event.target.value)}
            />
            <DayRangeFields range={range} onChange={setRange} id="history" />
            <ExportButton
              size="sm"
              label="Day book"
              table={async () => dayBookTable(await allShown())}
            />
            <ExportButton
              size="sm"
              label="Sales register"
              table={async () => salesRegisterTable(await allShown(), await allEntriesShown())}
            />
          </Col>
          <Col className="text-end my-3 px-0">
            <Form
              onSubmit={(event) => {
                event.preventDefault();
                void filterByDay();
              }}
            >
              <button
                type="button"
                className="border-0 px-1"
                style={{ background: "none", color: "red", fontSize: "1.3rem" }}
                aria-label="Clear day"
                onClick={() => {
                  setDateField("");
                  setFilter(undefined);
                }}
              >
                <MdCancel />
              </button>
              <DayField
                required
                className="px-0 mx-0 text-center"
                aria-label="Day"
                value={dateField}
                onChange={setDateField}
              />
              <button
                type="submit"
                className="p-0 m-0 border-0"
                style={{ background: "none", color: "blue", fontSize: "1.5rem" }}
                aria-label="Show day"
              >
                <FaSearch />
              </button>
            </Form>
          </Col>
        </Row>
        <Row>
          {stored && stored.length > 0 ? (
            <>
              <HistoryTable invoices={shown} onShow={show} noResult={noResult} />
              <DayBookTotalsRow totals={totals} entries={ofEntries} />
            </>
          ) : (
            <>
              <EmptyStoreBox
                message="No records, the invoices will automatically added in history"
                className="mt-5"
              />
              {/* receipts and payments made before any invoice still have their totals */}
              {entries && entries.length > 0 && (
                <DayBookTotalsRow totals={totals} entries={ofEntries} />
              )}
            </>
          )}
        </Row>
      </Container>
    </>
  );
}
