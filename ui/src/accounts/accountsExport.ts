// The accounts as the accountant gets them: a customer's statement over
// its range, and the dues list as narrowed, each position as its amount
// and its side.
import { mapInSteps } from "../lib/nextTask";
import type { CustomerSummary } from "../store/records";
import { storedText } from "../lib/values";
import {
  CUSTOMER_COLUMNS,
  customerCells,
  datedName,
  positionCells,
  positionColumns,
  type ExportTable,
  type ExportValue,
} from "../sheets/exportTable";
import type { Due } from "./dues";
import { adjustedText, changedText, type StatementLine } from "./StatementRow";

const BALANCES = [...positionColumns("Fine balance"), ...positionColumns("Cash balance")];

export async function statementTable(
  customer: Pick<CustomerSummary, "customerDetails">,
  lines: readonly StatementLine[],
): Promise<ExportTable> {
  const name = storedText(customer.customerDetails?.name);
  const blank = (count: number): ExportValue[] => Array<ExportValue>(count).fill(null);
  return {
    fileName: datedName(`Statement ${name}`.trim()),
    sheetName: "Statement",
    columns: [
      { header: "Entry", kind: "text" },
      { header: "#", kind: "count" },
      { header: "Date", kind: "dateTime" },
      { header: "Lines", kind: "count" },
      { header: "Net Wt.", kind: "decimal" },
      { header: "Fine", kind: "decimal" },
      { header: "Amount", kind: "decimal" },
      { header: "Labour", kind: "decimal" },
      { header: "Pay (Fine)", kind: "decimal" },
      { header: "Bhaw", kind: "decimal" },
      { header: "Pay (Cash)", kind: "decimal" },
      ...BALANCES,
    ],
    rows: await mapInSteps(lines, (line): ExportValue[] => {
      switch (line.kind) {
        case "invoice":
          return [
            "Invoice",
            line.number,
            storedText(line.date),
            line.lines,
            line.netWeight,
            line.fine,
            line.amount,
            line.labour,
            line.payFine,
            line.bhaw,
            line.payCash,
            ...positionCells(line.balance.fine),
            ...positionCells(line.balance.cash),
          ];
        case "changed":
          return [
            changedText(line.left, line.now),
            ...blank(10),
            ...positionCells(line.now.fine),
            ...positionCells(line.now.cash),
          ];
        default: {
          const entry =
            line.kind === "adjusted"
              ? adjustedText(line.change)
              : line.kind === "opening"
                ? line.label
                : "Closing balance";
          return [
            entry,
            ...blank(10),
            ...positionCells(line.balance.fine),
            ...positionCells(line.balance.cash),
          ];
        }
      }
    }),
  };
}

export async function duesTable(dues: readonly Due[]): Promise<ExportTable> {
  return {
    fileName: datedName("Dues"),
    sheetName: "Dues",
    columns: [...CUSTOMER_COLUMNS, ...positionColumns("Fine"), ...positionColumns("Cash")],
    rows: await mapInSteps(dues, (due, i) => [
      ...customerCells(due.customer, i),
      ...positionCells(due.fine),
      ...positionCells(due.cash),
    ]),
  };
}
