import { describe, expect, it } from "vitest";
import type { InvoiceRecord } from "../store/records";
import { sampleSnapshot } from "../../fixtures/sampleInvoice";
import { dayBookTable, salesRegisterTable } from "./historyExport";

function record(id: number, date: string, changes: object = {}): InvoiceRecord {
  const invoice = { ...sampleSnapshot(), newDate: date, ...changes };
  return { Invoice: { invoice, date }, id };
}

const FIRST = record(3, "07/12/2023, 3:04:05 pm", {
  pFine: { jama: 0, baki: "2.000" },
  pCash: { jama: 0, baki: 500 },
  nFine: { jama: "1.900", baki: 0 },
  nCash: { jama: 0, baki: "438.600" },
});
const SECOND = record(9, "08/12/2023, 10:00:00 am");

describe("the history's exports", () => {
  it("lists the day book as the history does, the last saved first", () => {
    const table = dayBookTable([FIRST, SECOND]);
    expect(table.rows.map((row) => [row[0], row[3]])).toEqual([
      [1, "08/12/2023, 10:00:00 am"],
      [2, "07/12/2023, 3:04:05 pm"],
    ]);
  });

  it("gives the sales register one row an invoice, the first first, with the accounts before and after", () => {
    const table = salesRegisterTable([SECOND, FIRST]);
    const headers = table.columns.map((c) => c.header);
    expect(headers).toEqual([
      "Kind",
      "Number",
      "Customer Name",
      "Phone Number",
      "Date / Time",
      "Fine",
      "Amount",
      "Labour",
      "Fine paid",
      "Cash paid",
      "Fine before",
      "Fine before side",
      "Cash before",
      "Cash before side",
      "Fine after",
      "Fine after side",
      "Cash after",
      "Cash after side",
    ]);
    const first = Object.fromEntries(headers.map((h, i) => [h, table.rows[0][i]]));
    const snapshot = sampleSnapshot();
    expect(first).toEqual({
      Kind: "Invoice",
      Number: 3,
      "Customer Name": snapshot.customerDetails.name,
      "Phone Number": snapshot.customerDetails.p_no,
      "Date / Time": "07/12/2023, 3:04:05 pm",
      Fine: snapshot.total.fine,
      Amount: snapshot.total.amount,
      Labour: snapshot.total.labor,
      "Fine paid": snapshot.payFine,
      "Cash paid": snapshot.payCash,
      "Fine before": "2.000",
      "Fine before side": "Baki",
      "Cash before": "500.000",
      "Cash before side": "Baki",
      "Fine after": "1.900",
      "Fine after side": "Jama",
      "Cash after": "438.600",
      "Cash after side": "Baki",
    });
    expect(table.rows[1][1]).toBe(9);
  });
});
