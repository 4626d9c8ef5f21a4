import type { Ref } from "react";
import { Col, Table } from "react-bootstrap";
import type { InvoiceSnapshot } from "../store/records";
import { storedText } from "../lib/values";
import { BillNumber } from "./BillNumber";
import { AccountsRow, FullRow, HeaderRow, RemainingRow, TotalsRow } from "./invoiceRows";

interface Props {
  invoice: InvoiceSnapshot;
  ref?: Ref<HTMLTableElement>;
}

/** The invoice table, the "Standard" layout: every figure as stored. */
export function InvoiceTable({ invoice, ref }: Props) {
  const details = invoice.customerDetails ?? {};
  return (
    <Table
      ref={ref}
      bordered
      className="border-dark mx-auto my-2"
      style={{ fontSize: 12, maxWidth: "99%" }}
    >
      <thead>
        {(invoice.number !== undefined || invoice.cancelled) && (
          <FullRow>
            <Col>
              <BillNumber invoice={invoice} />
            </Col>
          </FullRow>
        )}
        <FullRow>
          <Col xs={5}>Name : {storedText(details.name)}</Col>
          <Col xs={3}>Ph. No. : {storedText(details.p_no)}</Col>
          <Col xs={4}>On Date : {storedText(invoice.onDate)}</Col>
        </FullRow>
        <AccountsRow
          title="Purana"
          fine={invoice.pFine ?? {}}
          cash={invoice.pCash ?? {}}
          rule="start"
        />
      </thead>
      <tbody>
        <HeaderRow weight="Wt. Per item" className="fw-bold text-center" />
        {(invoice.purchaces ?? []).map((line, i) => (
          <tr key={i} className="text-center border-0">
            <td>{i + 1}</td>
            <td>{storedText(line.name)}</td>
            <td>{storedText(line.addedQty)}</td>
            <td>{storedText(line.wt)}</td>
            <td>{storedText(line.panni)}</td>
            <td>{storedText(line.net_wt)}</td>
            <td>{storedText(line.tunch)}</td>
            <td>{storedText(line.fine)}</td>
            <td>{storedText(line.laborRate)}</td>
            <td>{storedText(line.laborCharge)}</td>
          </tr>
        ))}
        <TotalsRow total={invoice.total ?? {}} />
        <FullRow className="fw-bold">
          <Col>Pay (Fine) : {storedText(invoice.payFine)}</Col>
          <Col>Bhaw : {storedText(invoice.bhaw)}</Col>
          <Col>Pay (Cash) : ₹ {storedText(invoice.payCash)}</Col>
        </FullRow>
        <RemainingRow {...invoice} />
        <AccountsRow
          title="Naya"
          fine={invoice.nFine ?? {}}
          cash={invoice.nCash ?? {}}
          rule="end"
          className="fw-bold"
        />
      </tbody>
    </Table>
  );
}
