import { describe, expect, it } from "vitest";
import type { Balance, CustomerRecord, InvoiceEntry } from "../store/records";
import { sampleSnapshot } from "../../fixtures/sampleInvoice";
import { ALL_DAYS, type DayRange } from "../lib/dateRange";
import { cashPositionText, finePositionText } from "../lib/positions";
import type { EntryRecord } from "../store/records";
import { statementOf, type Positions, type Statement } from "./statement";

const TODAY = "2024-03-31";

/** A saved invoice on `day` (DD/MM/YYYY) that moved the accounts from p to n. */
function saved(
  day: string,
  p: [fine: Balance, cash: Balance],
  n: [fine: Balance, cash: Balance],
): InvoiceEntry {
  const date = `${day}, 11:02:13 am`;
  const invoice = { ...sampleSnapshot(), pFine: p[0], pCash: p[1], nFine: n[0], nCash: n[1] };
  return { invoice: { ...invoice, newDate: date }, date };
}

const zero: Balance = { jama: 0, baki: 0 };
// the same amounts in the forms the program writes them in
const owes2: Balance = { jama: 0, baki: 2 };
const owes2Text: Balance = { jama: "", baki: "2.000" };
const holds1_9: Balance = { jama: "1.900", baki: 0 };
const cash500: Balance = { jama: 0, baki: "500" };
const cash438_6: Balance = { jama: 0, baki: 438.6 };
const cash100: Balance = { jama: "100", baki: 0 };

const first = saved("01/01/2024", [owes2, cash500], [holds1_9, cash438_6]);
const second = saved("10/02/2024", [holds1_9, cash438_6], [zero, cash100]);
// the customer's cash was edited from ₹ 100 Jama to ₹ 50 Baki before it
const third = saved("20/03/2024", [zero, { jama: 0, baki: "50.000" }], [owes2Text, zero]);

function customer(
  invoices: InvoiceEntry[] | undefined,
  fine: Balance,
  cash: Balance,
): Pick<CustomerRecord, "cash" | "fine" | "invoices"> {
  return { fine, cash, invoices };
}

const both = ({ fine, cash }: Positions) => `${finePositionText(fine)} | ${cashPositionText(cash)}`;

/** The statement in words: its opening, each row, its note and its closing. */
function read(statement: Statement): string[] {
  return [
    `${statement.openingLabel}: ${both(statement.opening)}`,
    ...statement.rows.map((row) => {
      switch (row.kind) {
        case "invoice":
          return `#${row.number} ${String(row.date).slice(0, 10)}: ${both(row.balance)}`;
        case "entry":
          return `${row.number}${row.cancelled ? " (cancelled)" : ""}: ${both(row.balance)}`;
        case "cancelled":
          return `cancel ${row.number}: ${both(row.balance)}`;
        default:
          return `Adjusted by ${both(row.change)}: ${both(row.balance)}`;
      }
    }),
    ...(statement.changedSinceLastInvoice
      ? [`changed since the last invoice left ${both(statement.changedSinceLastInvoice)}`]
      : []),
    `Closing: ${both(statement.closing)}`,
  ];
}

const range = (from: string, to: string): DayRange => ({ from, to });

describe("a customer's statement", () => {
  it.each<[string, ReturnType<typeof customer>, DayRange, string[]]>([
    [
      "no invoices: the accounts as they stand, in any form",
      customer(undefined, owes2Text, { jama: "1500", baki: 0 }),
      ALL_DAYS,
      ["Opening balance: 2.000 Baki | ₹ 1,500.00 Jama", "Closing: 2.000 Baki | ₹ 1,500.00 Jama"],
    ],
    [
      "an empty list",
      customer([], zero, zero),
      range("2024-01-01", ""),
      ["Opening balance: 0.000 | ₹ 0.00", "Closing: 0.000 | ₹ 0.00"],
    ],
    [
      "invoices carrying the accounts on: no adjustment",
      customer([first, second], zero, cash100),
      ALL_DAYS,
      [
        "Opening balance: 2.000 Baki | ₹ 500.00 Baki",
        "#1 01/01/2024: 1.900 Jama | ₹ 438.60 Baki",
        "#2 10/02/2024: 0.000 | ₹ 100.00 Jama",
        "Closing: 0.000 | ₹ 100.00 Jama",
      ],
    ],
    [
      "an edit between two invoices: an Adjusted row, and the balance goes on from it",
      customer([first, second, third], owes2, zero),
      ALL_DAYS,
      [
        "Opening balance: 2.000 Baki | ₹ 500.00 Baki",
        "#1 01/01/2024: 1.900 Jama | ₹ 438.60 Baki",
        "#2 10/02/2024: 0.000 | ₹ 100.00 Jama",
        "Adjusted by 0.000 | ₹ 150.00 Baki: 0.000 | ₹ 50.00 Baki",
        "#3 20/03/2024: 2.000 Baki | ₹ 0.00",
        "Closing: 2.000 Baki | ₹ 0.00",
      ],
    ],
    [
      "an edit after the last invoice: adjusted to the accounts now, and said",
      customer([first, second], { jama: 1, baki: "0.5" }, cash100),
      ALL_DAYS,
      [
        "Opening balance: 2.000 Baki | ₹ 500.00 Baki",
        "#1 01/01/2024: 1.900 Jama | ₹ 438.60 Baki",
        "#2 10/02/2024: 0.000 | ₹ 100.00 Jama",
        "Adjusted by 0.500 Jama | ₹ 0.00: 0.500 Jama | ₹ 100.00 Jama",
        "changed since the last invoice left 0.000 | ₹ 100.00 Jama",
        "Closing: 0.500 Jama | ₹ 100.00 Jama",
      ],
    ],
    [
      "a range through the middle: brought forward from before it, closing at its end",
      customer([first, second, third], owes2, zero),
      range("2024-02-01", "2024-02-28"),
      [
        "Brought forward: 1.900 Jama | ₹ 438.60 Baki",
        "#2 10/02/2024: 0.000 | ₹ 100.00 Jama",
        "Closing: 0.000 | ₹ 100.00 Jama",
      ],
    ],
    [
      "a range from an invoice after an edit takes the edit with it",
      customer([first, second, third], owes2, zero),
      range("2024-03-01", ""),
      [
        "Brought forward: 0.000 | ₹ 100.00 Jama",
        "Adjusted by 0.000 | ₹ 150.00 Baki: 0.000 | ₹ 50.00 Baki",
        "#3 20/03/2024: 2.000 Baki | ₹ 0.00",
        "Closing: 2.000 Baki | ₹ 0.00",
      ],
    ],
    [
      "a range ending before today leaves out a change since the last invoice",
      customer([first, second], { jama: 1, baki: 0 }, cash100),
      range("2024-02-10", "2024-02-10"),
      [
        "Brought forward: 1.900 Jama | ₹ 438.60 Baki",
        "#2 10/02/2024: 0.000 | ₹ 100.00 Jama",
        "Closing: 0.000 | ₹ 100.00 Jama",
      ],
    ],
    [
      "a range with no invoice in it: what stood then, before and after",
      customer([first, second], zero, cash100),
      range("2024-01-15", "2024-01-31"),
      ["Brought forward: 1.900 Jama | ₹ 438.60 Baki", "Closing: 1.900 Jama | ₹ 438.60 Baki"],
    ],
    [
      "a range after everything",
      customer([first], holds1_9, cash438_6),
      range("2025-01-01", ""),
      ["Brought forward: 1.900 Jama | ₹ 438.60 Baki", "Closing: 1.900 Jama | ₹ 438.60 Baki"],
    ],
    [
      "a range that ends before it starts shows nothing in it",
      customer([first], holds1_9, cash438_6),
      range("2024-02-01", "2024-01-01"),
      ["Brought forward: 1.900 Jama | ₹ 438.60 Baki", "Closing: 1.900 Jama | ₹ 438.60 Baki"],
    ],
  ])("%s", (_, shop, days, expected) => {
    expect(read(statementOf(shop, days, TODAY))).toEqual(expected);
  });

  it("reads the value kinds alike: no adjustment between the same amounts in other forms", () => {
    // 0.1 + 0.2 is not 0.3 in binary, yet both show 0.300
    const a = saved(
      "01/01/2024",
      [zero, zero],
      [
        { jama: 0.1 + 0.2, baki: 0 },
        { jama: 0, baki: 5.1 },
      ],
    );
    const b = saved(
      "02/01/2024",
      [
        { jama: "0.300", baki: "" },
        { jama: "-5.1", baki: 0 },
      ],
      [zero, zero],
    );
    const statement = statementOf(customer([a, b], { jama: "0", baki: 0 }, zero), ALL_DAYS, TODAY);
    expect(statement.rows.map((row) => row.kind)).toEqual(["invoice", "invoice"]);
    expect(statement.changedSinceLastInvoice).toBeUndefined();
  });

  it("gives each invoice's figures as numbers, whatever their stored forms", () => {
    const [row] = statementOf(customer([first], holds1_9, cash438_6), ALL_DAYS, TODAY).rows;
    expect(row).toEqual({
      kind: "invoice",
      number: 1,
      date: "01/01/2024, 11:02:13 am",
      lines: 1,
      netWeight: 9,
      fine: 8.1,
      amount: 98.6,
      labour: 50,
      payFine: 12,
      bhaw: 6000,
      payCash: 100,
      balance: { fine: 1.9, cash: -438.6 },
    });
  });

  it("lists an invoice whose date names no day when no range is set, and keeps it inside one", () => {
    const undated = { ...second, date: "sometime" };
    const shop = customer([first, undated, third], owes2, zero);
    expect(statementOf(shop, ALL_DAYS, TODAY).rows).toHaveLength(4);
    const ranged = statementOf(shop, range("2024-01-01", "2024-03-31"), TODAY);
    expect(ranged.rows.map((row) => row.kind === "invoice" && row.number)).toEqual([
      1,
      2,
      false,
      3,
    ]);
  });

  it("survives a record a restore left odd", () => {
    const odd = { invoice: { pFine: "x", purchaces: [null, { net_wt: "1.5" }] }, date: 5 };
    const statement = statementOf(
      { fine: undefined, cash: null, invoices: [odd] } as never,
      ALL_DAYS,
      TODAY,
    );
    expect(statement.rows).toMatchObject([{ kind: "invoice", lines: 2, netWeight: 1.5, fine: 0 }]);
    expect(statement.closing).toEqual({ fine: 0, cash: 0 });
  });
});

describe("a statement with entries and cancellings", () => {
  const holds1_9Cash0: [Balance, Balance] = [holds1_9, zero];
  /** An entry saved at `time` on 15/01/2024 that moved the accounts from p to n. */
  function entry(number: string, time: string, p: [Balance, Balance], n: [Balance, Balance]) {
    const date = `15/01/2024, ${time}`;
    return {
      number,
      customer: 4,
      customerDetails: { name: "Asha", p_no: "09876" },
      date,
      saved: date,
      kind: "cashIn",
      figures: { cash: 438.6, weight: 0, tunch: 0, fine: 0, bhaw: 0 },
      change: { fine: "0.000", cash: "438.600" },
      note: "",
      before: { fine: p[0], cash: p[1] },
      after: { fine: n[0], cash: n[1] },
      id: 1,
    } as EntryRecord;
  }

  it("places each entry and cancelling among the invoices, with running balances and no adjustment", () => {
    const paid = entry("RC/23-24/0001", "9:00:00 am", [holds1_9, cash438_6], holds1_9Cash0);
    // the second invoice is cancelled later, which puts its accounts back
    const cancelled = {
      ...second,
      invoice: {
        ...second.invoice,
        pCash: zero,
        nCash: cash100,
        number: "VA/23-24/0002",
        cancelled: {
          date: "11/02/2024, 10:00:00 am",
          reason: "wrong customer",
          before: { fine: zero, cash: cash100 },
          after: { fine: holds1_9, cash: zero },
        },
      },
    };
    const shop = customer([first, cancelled], holds1_9, zero);
    expect(read(statementOf(shop, ALL_DAYS, TODAY, [paid]))).toEqual([
      "Opening balance: 2.000 Baki | ₹ 500.00 Baki",
      "#1 01/01/2024: 1.900 Jama | ₹ 438.60 Baki",
      "RC/23-24/0001: 1.900 Jama | ₹ 0.00",
      "#2 10/02/2024: 0.000 | ₹ 100.00 Jama",
      "cancel VA/23-24/0002: 1.900 Jama | ₹ 0.00",
      "Closing: 1.900 Jama | ₹ 0.00",
    ]);
  });

  it("shows an entry cancelled, then its cancelling, and a range keeps the day of each", () => {
    const paid = {
      ...entry("RC/23-24/0001", "9:00:00 am", [holds1_9, cash438_6], holds1_9Cash0),
      cancelled: {
        date: "20/01/2024, 9:00:00 am",
        reason: "typed twice",
        before: { fine: holds1_9, cash: zero },
        after: { fine: holds1_9, cash: cash438_6 },
      },
    };
    const shop = customer([first], holds1_9, cash438_6);
    expect(read(statementOf(shop, range("2024-01-16", ""), TODAY, [paid]))).toEqual([
      "Brought forward: 1.900 Jama | ₹ 0.00",
      "cancel RC/23-24/0001: 1.900 Jama | ₹ 438.60 Baki",
      "Closing: 1.900 Jama | ₹ 438.60 Baki",
    ]);
  });
});
