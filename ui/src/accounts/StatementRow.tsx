import { storedText, plainNumber, toFixed3 } from "../lib/values";
import {
  cashPositionText,
  finePositionText,
  rupeeText,
  sideOf,
  weightText,
} from "../lib/positions";
import { ENTRY_KINDS } from "./entryKinds";
import type { Positions, Statement, StatementRow as Row } from "./statement";

export const STATEMENT_HEADINGS = [
  "#",
  "Date",
  "Lines",
  "Net Wt.",
  "Fine",
  "Amount",
  "Labour",
  "Pay (Fine)",
  "Bhaw",
  "Pay (Cash)",
  "Fine balance",
  "Cash balance",
];

/** One line of the statement as shown: its rows between the opening and the closing balance. */
export type StatementLine =
  | Row
  | { kind: "opening"; label: string; balance: Positions }
  | { kind: "changed"; left: Positions; now: Positions }
  | { kind: "closing"; balance: Positions };

export function statementLines(statement: Statement): StatementLine[] {
  const { openingLabel, opening, rows, changedSinceLastInvoice, closing } = statement;
  return [
    { kind: "opening", label: openingLabel, balance: opening },
    ...rows,
    ...(changedSinceLastInvoice
      ? [{ kind: "changed" as const, left: changedSinceLastInvoice, now: closing }]
      : []),
    { kind: "closing", balance: closing },
  ];
}

const SIDE_COLOUR = { Jama: "text-success", Baki: "text-danger", settled: undefined };

function Balance({ position, cash }: { position: number; cash?: boolean }) {
  return (
    <td className={SIDE_COLOUR[sideOf(position)]}>
      {cash ? cashPositionText(position) : finePositionText(position)}
    </td>
  );
}

function Balances({ balance }: { balance: Positions }) {
  return (
    <>
      <Balance position={balance.fine} />
      <Balance position={balance.cash} cash />
    </>
  );
}

/** What moved, leaving out an account that did not: "fine 9.160 Jama". */
function moved({ fine, cash }: Positions): string {
  const parts = [
    toFixed3(fine) !== "0.000" && toFixed3(-fine) !== "0.000" && `fine ${finePositionText(fine)}`,
    toFixed3(cash) !== "0.000" && toFixed3(-cash) !== "0.000" && `cash ${cashPositionText(cash)}`,
  ].filter(Boolean);
  return parts.join(", ") || "nothing";
}

function both({ fine, cash }: Positions): string {
  return `fine ${finePositionText(fine)}, cash ${cashPositionText(cash)}`;
}

/** The words of an "adjusted" row, as the screen and the export write them. */
export const adjustedText = (change: Positions) => `Adjusted: ${both(change)}`;

/** The words of the row saying the accounts changed after the last invoice. */
export const changedText = (left: Positions, now: Positions) =>
  `The customer's accounts were changed after the last invoice: it left ${both(left)}; ` +
  `they now stand at ${both(now)}.`;

interface Props {
  line: StatementLine;
  /** For a table that draws only some rows: the row's place, and where its height is measured. */
  index?: number;
  measureRow?: (row: HTMLTableRowElement | null) => void;
}

/** One line of a customer's statement, on screen or printed. */
export function StatementRow({ line, index, measureRow }: Props) {
  const rowProps = { ref: measureRow, "data-index": index };
  switch (line.kind) {
    case "invoice":
      return (
        <tr {...rowProps} className={line.cancelled ? "text-decoration-line-through" : undefined}>
          <td>
            {line.number}
            {line.bill && <div>{line.bill}</div>}
            {line.cancelled && <div className="text-danger">Cancelled</div>}
          </td>
          <td>{storedText(line.date)}</td>
          <td>{line.lines}</td>
          <td>{weightText(line.netWeight)}</td>
          <td>{weightText(line.fine)}</td>
          <td>{rupeeText(line.amount)}</td>
          <td>{rupeeText(line.labour)}</td>
          <td>{weightText(line.payFine)}</td>
          <td>{plainNumber(line.bhaw)}</td>
          <td>{rupeeText(line.payCash)}</td>
          <Balances balance={line.balance} />
        </tr>
      );
    case "entry":
      return (
        <tr {...rowProps} className={line.cancelled ? "text-decoration-line-through" : undefined}>
          <td>{line.number}</td>
          <td>{line.date}</td>
          <td colSpan={8} className="text-start">
            {ENTRY_KINDS[line.entry]}: {moved(line.change)}
            {line.note && ` (${line.note})`}
            {line.cancelled && " Cancelled"}
          </td>
          <Balances balance={line.balance} />
        </tr>
      );
    case "cancelled":
      return (
        <tr {...rowProps} className="text-danger">
          <td />
          <td>{line.date}</td>
          <td colSpan={8} className="text-start">
            Cancelled {line.number ?? "an invoice"}: {line.reason}; put back {moved(line.change)}
          </td>
          <Balances balance={line.balance} />
        </tr>
      );
    case "adjusted":
      return (
        <tr {...rowProps} className="fst-italic">
          <td />
          <td colSpan={9} className="text-start">
            {adjustedText(line.change)}
          </td>
          <Balances balance={line.balance} />
        </tr>
      );
    case "changed":
      return (
        <tr {...rowProps}>
          <td colSpan={STATEMENT_HEADINGS.length} className="text-start text-danger">
            {changedText(line.left, line.now)}
          </td>
        </tr>
      );
    default:
      return (
        <tr {...rowProps} className="fw-bold">
          <td />
          <td colSpan={9} className="text-start">
            {line.kind === "opening" ? line.label : "Closing balance"}
          </td>
          <Balances balance={line.balance} />
        </tr>
      );
  }
}
