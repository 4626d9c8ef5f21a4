// The rows that the invoice editor and the printed invoice share. Each spans
// the table's ten columns and divides itself with a grid row.
import type { ReactNode } from "react";
import { Col, Row } from "react-bootstrap";
import type { Balance, InvoiceTotals } from "../store/records";
import { storedText } from "../lib/values";

export const COLUMNS = 10;

/** One cell across the whole table, holding a grid row. */
export function FullRow({ className, children }: { className?: string; children: ReactNode }) {
  return (
    <tr className={className}>
      <td colSpan={COLUMNS}>
        <Row className="gx-2 gy-0">{children}</Row>
      </td>
    </tr>
  );
}

interface HeaderProps {
  /** The editor's "Wt." is the weight typed per line; the printed invoice says "Wt. Per item". */
  weight: "Wt." | "Wt. Per item";
  className: string;
}

/** The ten column headers of the lines. */
export function HeaderRow({ weight, className }: HeaderProps) {
  const headers = [
    "S. No.",
    "Item",
    "Qty.",
    weight,
    "Panni Per item",
    "Net Wt.",
    "Tunch",
    "Fine",
    "Lab. Rate",
    "Lab. Charge",
  ];
  return (
    <tr className={className}>
      {headers.map((header) => (
        <th key={header}>{header}</th>
      ))}
    </tr>
  );
}

/** A cash account side as the invoice shows it: absent, empty or zero is 0. */
export function cashText(value: unknown): string {
  return value === undefined || value === null || value === "" || value === 0
    ? "0"
    : storedText(value);
}

interface AccountsProps {
  title: "Purana" | "Naya";
  fine: Partial<Balance>;
  cash: Partial<Balance>;
  /** Which side of the column between the two accounts carries the dark rule. */
  rule: "start" | "end";
  /** The new accounts in the editor: what is held for the customer in green, what is owed in red. */
  coloured?: boolean;
  className?: string;
}

/** A customer's fine and cash accounts side by side. */
export function AccountsRow({ title, fine, cash, rule, coloured, className }: AccountsProps) {
  // only the previous cash shows a missing side as 0
  const cashShown = title === "Purana" ? cashText : storedText;
  const jama = coloured ? "text-success" : undefined;
  const baki = coloured ? "text-danger" : undefined;
  return (
    <FullRow className={className}>
      <Col className={rule === "end" ? "border-end border-dark" : undefined}>
        <Row className="g-0">
          <Col>{title} Fine</Col>
          <Col>
            Jama : <span className={jama}>{storedText(fine.jama)}</span>
          </Col>
          <Col>
            Baki : <span className={baki}>{storedText(fine.baki)}</span>
          </Col>
        </Row>
      </Col>
      <Col className={rule === "start" ? "border-start border-dark" : undefined}>
        <Row className="g-0">
          <Col>{title} Cash</Col>
          <Col>
            Jama : <span className={jama}>₹ {cashShown(cash.jama)}</span>
          </Col>
          <Col>
            Baki : <span className={baki}>₹ {cashShown(cash.baki)}</span>
          </Col>
        </Row>
      </Col>
    </FullRow>
  );
}

export function TotalsRow({ total }: { total: Partial<InvoiceTotals> }) {
  return (
    <FullRow className="fw-bold text-start">
      <Col>Total Fine : {storedText(total.fine)}</Col>
      <Col className="border-start border-end border-dark">
        Total Amount : {storedText(total.amount)}
      </Col>
      <Col>Total Labour : {storedText(total.labor)}</Col>
    </FullRow>
  );
}

interface RemainingProps {
  remainFine: unknown;
  remainCash: unknown;
  newDate: unknown;
}

export function RemainingRow({ remainFine, remainCash, newDate }: RemainingProps) {
  return (
    <FullRow className="fw-bold">
      <Col>Remaining Fine : {storedText(remainFine)}</Col>
      <Col>Remaining Cash : ₹ {storedText(remainCash)}</Col>
      <Col>Date/Time : {storedText(newDate)}</Col>
    </FullRow>
  );
}
