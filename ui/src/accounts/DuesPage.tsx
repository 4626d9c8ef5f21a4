import { useMemo, useState } from "react";
import { Button, Col, Container, Form, Row, Table } from "react-bootstrap";
import { EmptyStoreBox } from "../widgets/EmptyStoreBox";
import { OffScreen } from "../widgets/OffScreen";
import { PrintedPages } from "../widgets/PrintedPages";
import { ExportButton } from "../sheets/ExportButton";
import { SpacerRow } from "../widgets/SpacerRow";
import { usePrintOnDemand } from "../widgets/usePrintOnDemand";
import { useWindowRows } from "../widgets/useWindowRows";
import { liveSummaries } from "../store/db";
import { useListComplete, useLiveList } from "../store/liveList";
import { useShopSettings } from "../store/settings";
import { dateTimeText } from "../lib/values";
import { ChoiceSelect } from "../widgets/ChoiceSelect";
import { DUES_HEADINGS, DueRow } from "./DueRow";
import { duesTable } from "./accountsExport";
import {
  duesList,
  duesTotals,
  EVERY_DUE,
  type DuesOrder,
  type OnAccount,
  type Standing,
} from "./dues";
import { DuesTotalsTable } from "./DuesTotalsTable";
import { customerQuery } from "../lib/finding";
import { StatementDialog } from "./StatementDialog";

const STANDINGS: [Standing, string][] = [
  ["all", "Everyone"],
  ["owes", "Owes the shop (Baki)"],
  ["owed", "The shop owes (Jama)"],
  ["settled", "Settled"],
];
const ACCOUNTS: [OnAccount, string][] = [
  ["either", "Fine or cash"],
  ["fine", "Fine"],
  ["cash", "Cash"],
  ["both", "Fine and cash"],
];
const ORDERS: [DuesOrder, string][] = [
  ["id", "Customer ID"],
  ["fineBaki", "Fine, most owed first"],
  ["fineJama", "Fine, most held first"],
  ["cashBaki", "Cash, most owed first"],
  ["cashJama", "Cash, most held first"],
];

function textOf<T>(options: [T, string][], value: T): string {
  return options.find(([option]) => option === value)?.[1] ?? "";
}

const HEAD = (
  <tr>
    {DUES_HEADINGS.map((heading) => (
      <th key={heading}>{heading}</th>
    ))}
  </tr>
);

/** Every customer's fine and cash positions: who owes the shop, whom the shop owes, in total. */
export function DuesPage() {
  const customers = useLiveList(liveSummaries);
  const complete = useListComplete(liveSummaries);
  const [standing, setStanding] = useState<Standing>(EVERY_DUE.standing);
  const [on, setOn] = useState<OnAccount>(EVERY_DUE.on);
  const [order, setOrder] = useState<DuesOrder>(EVERY_DUE.order);
  const [search, setSearch] = useState("");
  const [opened, setOpened] = useState<number>();

  const dues = useMemo(
    () => duesList(customers ?? [], { standing, on, order, query: customerQuery(search) }),
    [customers, standing, on, order, search],
  );
  const totals = useMemo(() => (complete ? duesTotals(dues) : undefined), [complete, dues]);
  const { startRef, indexes, before, after, measureRow } = useWindowRows(
    dues.length,
    (i) => dues[i].customer.id,
    41,
  );
  const { print, shopName, ...printing } = usePrintOnDemand("Dues", useShopSettings()?.settings);
  const choice = [
    textOf(STANDINGS, standing),
    standing === "all" ? "" : `on ${textOf(ACCOUNTS, on).toLowerCase()}`,
    search.trim() && `matching “${search.trim()}”`,
    `sorted by ${textOf(ORDERS, order).toLowerCase()}`,
  ]
    .filter(Boolean)
    .join(", ");

  return (
    <Container fluid="xl" className="px-0">
      <Form className="mt-3" onSubmit={(event) => event.preventDefault()}>
        <Row className="g-2 align-items-end">
          <ChoiceSelect
            label="Show"
            options={STANDINGS}
            value={standing}
            onChange={setStanding}
            controlId="duesStanding"
          />
          <ChoiceSelect
            label="On"
            options={ACCOUNTS}
            value={on}
            onChange={setOn}
            disabled={standing === "all"}
            controlId="duesOn"
          />
          <ChoiceSelect
            label="Sort by"
            options={ORDERS}
            value={order}
            onChange={setOrder}
            controlId="duesOrder"
          />
          <Col className="d-flex justify-content-end gap-2">
            <ExportButton size="sm" table={() => duesTable(dues)} disabled={!complete} />
            <Button variant="info" size="sm" onClick={print} disabled={!complete}>
              Print
            </Button>
          </Col>
        </Row>
      </Form>
      <div className="mt-2">
        <DuesTotalsTable totals={totals} />
      </div>
      <Form.Control
        type="search"
        size="sm"
        placeholder="Find a customer by name or phone"
        aria-label="Find a customer"
        value={search}
        onChange={(event) => setSearch(event.target.value)}
      />
      {customers && customers.length > 0 ? (
        <Table striped bordered hover responsive className="mt-2 text-center align-middle">
          <thead className="table-dark">
            <tr>
              {DUES_HEADINGS.map((heading) => (
                <th key={heading}>{heading}</th>
              ))}
              <th>Actions</th>
            </tr>
          </thead>
          <tbody ref={startRef}>
            <SpacerRow height={before} columns={DUES_HEADINGS.length + 1} />
          </tbody>
          <tbody>
            {indexes.map((i) => (
              <DueRow
                key={dues[i].customer.id}
                due={dues[i]}
                index={i}
                onOpen={(due) => setOpened(due.customer.id)}
                measureRow={measureRow}
              />
            ))}
          </tbody>
          <tbody>
            <SpacerRow height={after} columns={DUES_HEADINGS.length + 1} />
          </tbody>
        </Table>
      ) : (
        <EmptyStoreBox message="No customer in records, please add customers" className="mt-5" />
      )}
      <StatementDialog customerId={opened} onClose={() => setOpened(undefined)} />
      <OffScreen {...printing}>
        <PrintedPages
          shopName={shopName}
          heading={
            <>
              <div>
                <strong>Dues</strong>: {choice}
              </div>
              <div className="mb-2">Printed {dateTimeText()}</div>
              <DuesTotalsTable totals={duesTotals(dues)} fontSize={10} />
            </>
          }
          runningHead={`Dues: ${choice}`}
          head={HEAD}
          rows={dues.map((due, i) => (
            <DueRow key={due.customer.id} due={due} index={i} />
          ))}
          pageRows={{ first: 30, next: 38 }}
        />
      </OffScreen>
    </Container>
  );
}
