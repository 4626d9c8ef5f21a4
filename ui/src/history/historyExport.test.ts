import { describe, expect, it } from "vitest";
import type { EntryRecord, InvoiceRecord } from "../store/records";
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
const SECOND = record(9, "08/12/2023, 10:00:00 am", {
  number: "VA/23-24/0002",
  cancelled: { date: "09/12/2023, 9:00:00 am", reason: "wrong customer" },
});
/** Cash received between the two invoices, saved after the second. */
const RECEIPT = {
  id: 1,
  number: "RC/23-24/0001",
  customer: 1,
  customerDetails: { name: "Asha", p_no: "9001" },
  date: "07/12/2023, 5:00:00 pm",
  saved: "08/12/2023, 11:00:00 am",
  kind: "cashIn",
  figures: { cash: 200, weight: 0, tunch: 0, fine: 0, bhaw: 0 },
  change: { fine: "0.000", cash: "200.000" },
  note: "",
  before: { fine: { jama: "1.900", baki: 0 }, cash: { jama: 0, baki: 438.6 } },
  after: { fine: { jama: "1.900", baki: 0 }, cash: { jama: 0, baki: 238.6 } },
} as EntryRecord;

describe("the history's exports", async () => {
  it("lists the day book as the history does, the last saved first", async () => {
    const table = await dayBookTable([FIRST, SECOND]);
    expect(table.rows.map((row) => [row[0], row[3]])).toEqual([
      [1, "08/12/2023, 10:00:00 am"],
      [2, "07/12/2023, 3:04:05 pm"],
    ]);
  });

  it("gives the sales register one row an invoice, the first first, with the accounts before and after", async () => {
    const table = await salesRegisterTable([SECOND, FIRST]);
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
      "Cancelled",
    ]);
    const first = Object.fromEntries(headers.map((h, i) => [h, table.rows[0][i]]));
    const snapshot = sampleSnapshot();
    expect(first).toEqual({
      Kind: "Invoice",
      // saved before bill numbers: none
      Number: null,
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
      Cancelled: null,
    });
    expect(table.rows[1][1]).toBe("VA/23-24/0002");
    expect(table.rows[1].at(-1)).toBe("Cancelled on 09/12/2023: wrong customer");
  });

  it("puts each receipt or payment in its place among the invoices, with what it moved", async () => {
    const table = await salesRegisterTable([SECOND, FIRST], [RECEIPT]);
    expect(table.rows.map((row) => [row[0], row[1], row[4]])).toEqual([
      ["Invoice", null, "07/12/2023, 3:04:05 pm"],
      ["Cash received", "RC/23-24/0001", "07/12/2023, 5:00:00 pm"],
      ["Invoice", "VA/23-24/0002", "08/12/2023, 10:00:00 am"],
    ]);
    // no sale: no fine, amount or labour; the cash received, the accounts before and after
    expect(table.rows[1].slice(5)).toEqual([
      null,
      null,
      null,
      "0.000",
      "200.000",
      "1.900",
      "Jama",
      "438.600",
      "Baki",
      "1.900",
      "Jama",
      "238.600",
      "Baki",
      null,
    ]);
  });
});
