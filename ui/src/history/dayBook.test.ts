import { describe, expect, it } from "vitest";
import { ALL_DAYS } from "../lib/dateRange";
import { customerQuery } from "../lib/finding";
import type { EntryRecord, InvoiceRecord } from "../store/records";
import { sampleSnapshot } from "../../fixtures/sampleInvoice";
import {
  dayBookTotals,
  dayBookTotalsInSteps,
  entryTotalsInSteps,
  historyFiltered,
  type HistoryFilter,
} from "./dayBook";

function saved(id: number, name: string, p_no: string, date: unknown, total: object, pays: object) {
  const invoice = { ...sampleSnapshot(), customerDetails: { name, p_no }, total, ...pays };
  return { Invoice: { invoice, date }, id } as InvoiceRecord;
}

const RECORDS = [
  // fine, amount and labour in the forms Save and a restore leave them
  saved(
    1,
    "Asha Jewellers",
    "9001",
    "07/12/2023, 9:05:00 am",
    { fine: "8.100", amount: "98.600", labor: "50.000" },
    { payFine: 12, payCash: 100 },
  ),
  saved(
    2,
    "रवि सोनी",
    "09002",
    "08/12/2023, 10:00:00 am",
    { fine: 1.9, amount: 20, labor: "" },
    { payFine: 0, payCash: "500" },
  ),
  saved(
    3,
    "asha  devi",
    "9003",
    "31/12/2023, 11:59:59 pm",
    { fine: "0.300", amount: "1.000", labor: "1.000" },
    { payFine: 0.1, payCash: 0 },
  ),
  saved(4, "Meena", "9004", "sometime", {}, {}),
  { id: 5 } as InvoiceRecord,
];
const numbered = (record: InvoiceRecord, number: string, cancelled = false) => {
  const invoice = { ...record.Invoice.invoice, number };
  if (cancelled) invoice.cancelled = { date: "09/12/2023, 1:00:00 pm", reason: "wrong weight" };
  return { ...record, Invoice: { ...record.Invoice, invoice } };
};
const NUMBERED = [
  numbered(RECORDS[0], "VA/23-24/0001"),
  numbered(RECORDS[1], "VA/23-24/0002", true),
  RECORDS[2],
];

const filter = (text: string, from = "", to = ""): HistoryFilter => ({
  customer: customerQuery(text),
  range: { from, to },
});

describe("the history narrowed to a customer and a range of days", () => {
  it.each<[string, HistoryFilter, number[]]>([
    ["no filter keeps every record, even an odd one", filter(""), [1, 2, 3, 4, 5]],
    ["a name in any case and spacing", filter("ASHA "), [1, 3]],
    ["a Devanagari name", filter("सोनी"), [2]],
    ["a Devanagari name typed in Latin letters", filter("soni"), [2]],
    ["a phone's digits", filter("9002"), [2]],
    ["a range of days, both ends included", filter("", "2023-12-08", "2023-12-31"), [2, 3]],
    ["a range and a customer", filter("asha", "2023-12-08", ""), [3]],
    ["a date naming no day is in no range", filter("", "", "2024-01-01"), [1, 2, 3]],
  ])("%s", (_, chosen, ids) => {
    expect(historyFiltered(RECORDS, chosen).map((record) => record.id)).toEqual(ids);
  });

  it.each<[string, number[]]>([
    ["va/23-24/0002", [2]],
    ["/000", [1, 2]],
    ["VA/24", []],
  ])("a bill number holding %j", (text, ids) => {
    expect(historyFiltered(NUMBERED, filter(text)).map((record) => record.id)).toEqual(ids);
  });

  it("gives back the list itself when nothing is chosen", () => {
    expect(historyFiltered(RECORDS, { customer: customerQuery(""), range: ALL_DAYS })).toBe(
      RECORDS,
    );
  });
});

describe("the day book's totals", () => {
  it.each<[string, InvoiceRecord[], object]>([
    [
      "over every invoice, whatever the forms",
      RECORDS,
      { invoices: 5, fine: 10.3, amount: 119.6, labour: 51, finePaid: 24.1, cashPaid: 700 },
    ],
    ["over none", [], { invoices: 0, fine: 0, amount: 0, labour: 0, finePaid: 0, cashPaid: 0 }],
    [
      "a cancelled invoice counted apart and summed nowhere",
      NUMBERED,
      {
        invoices: 3,
        cancelled: 1,
        fine: 8.4,
        amount: 99.6,
        labour: 51,
        finePaid: 12.1,
        cashPaid: 100,
      },
    ],
  ])("%s", (_, records, totals) => {
    const sums = dayBookTotals(records) as unknown as Record<string, number>;
    for (const [key, value] of Object.entries(totals)) expect(sums[key]).toBeCloseTo(value, 9);
  });
});

describe("the day book's totals summed in steps", () => {
  const many = Array.from({ length: 12_000 }, (_, i) => ({
    ...RECORDS[i % 3],
    id: i + 1,
  })) as InvoiceRecord[];

  it("come out exactly as summed at once, with the page answered between steps", async () => {
    let yields = 0;
    const stepped = await dayBookTotalsInSteps(
      many,
      () => true,
      async () => void yields++,
    );
    expect(stepped).toEqual(dayBookTotals(many));
    expect(yields).toBe(2);
  });

  it("are given up once not wanted", async () => {
    let wanted = true;
    const stepped = dayBookTotalsInSteps(
      many,
      () => wanted,
      async () => void (wanted = false),
    );
    expect(await stepped).toBeUndefined();
  });
});

describe("the day book's entry totals", () => {
  const entry = (
    id: number,
    name: string,
    day: string,
    fine: string,
    cash: string,
    cancelled = false,
  ) =>
    ({
      id,
      number: `RC/23-24/000${id}`,
      customerDetails: { name, p_no: `900${id}` },
      date: `${day}, 10:00:00 am`,
      change: { fine, cash },
      ...(cancelled ? { cancelled: { date: `${day}, 11:00:00 am`, reason: "twice" } } : {}),
    }) as EntryRecord;
  const ENTRIES = [
    entry(1, "Asha", "07/12/2023", "0.000", "200.000"),
    entry(2, "Ravi", "07/12/2023", "9.160", "0.000"),
    entry(3, "Asha", "08/12/2023", "-2.000", "12.000"),
    entry(4, "Asha", "08/12/2023", "0.000", "-50.500"),
    entry(5, "Asha", "08/12/2023", "0.000", "999.000", true),
  ];

  it.each<[string, HistoryFilter, object]>([
    [
      "every entry",
      filter(""),
      {
        entries: 5,
        cancelled: 1,
        cashReceived: 212,
        cashPaid: 50.5,
        fineReceived: 9.16,
        fineGiven: 2,
      },
    ],
    [
      "a customer on a day",
      filter("asha", "2023-12-08", "2023-12-08"),
      { entries: 3, cancelled: 1, cashReceived: 12, cashPaid: 50.5, fineReceived: 0, fineGiven: 2 },
    ],
    [
      "an entry number",
      filter("rc/23-24/0002"),
      { entries: 1, cancelled: 0, cashReceived: 0, cashPaid: 0, fineReceived: 9.16, fineGiven: 0 },
    ],
  ])("%s, an entry a step", async (_, chosen, totals) => {
    const steps = { yieldTo: () => Promise.resolve(), stepMs: 0, chunk: 1 };
    const sums = (await entryTotalsInSteps(ENTRIES, chosen, steps)) as unknown as Record<
      string,
      number
    >;
    for (const [key, value] of Object.entries(totals)) expect(sums[key]).toBeCloseTo(value, 9);
  });

  it("gives nothing once the totals are no longer wanted", async () => {
    let wanted = true;
    const yieldTo = () => {
      wanted = false;
      return Promise.resolve();
    };
    const steps = { going: () => wanted, yieldTo, stepMs: 0, chunk: 1 };
    expect(await entryTotalsInSteps(ENTRIES, filter(""), steps)).toBeUndefined();
  });
});
