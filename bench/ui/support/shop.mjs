// The shop the benchmarks seed: customers and their saved invoices, as Save
// and the customer form write them.
import { SAMPLE_LINE } from "../../../ui/fixtures/sampleLine.mjs";

const NAMES = ["Asha Jewellers", "Ravi Kumar Soni", "Meena Devi", "Lakshmi Gold House"];

/** A line of a saved invoice: the sample invoice's two rings, of stock item 1. */
const LINE = { ...SAMPLE_LINE, id: 1 };

/** The i-th customer's saved invoice of three lines, as its record and "Invoices" keep it. */
export function savedEntry(i) {
  return {
    invoice: {
      customerDetails: { name: NAMES[i % 4], p_no: String(9_000_000_000 + i) },
      onDate: "15/12/2026, 10:32:33 am",
      pFine: { jama: 0, baki: "12.345" },
      pCash: { jama: "1500.000", baki: 0 },
      purchaces: [LINE, LINE, LINE],
      total: { fine: "24.300", amount: "295.800", labor: "150.000" },
      payFine: 1,
      bhaw: 6000,
      payCash: 500,
      remainFine: "35.645",
      remainCash: "363.870",
      newDate: "15/12/2026, 11:02:13 am",
      nFine: { jama: 0, baki: 0 },
      nCash: { jama: "1136.130", baki: 0 },
    },
    date: "15/12/2026, 11:02:13 am",
  };
}

/** `count` customers; every fifth has two saved invoices in its record. */
export function customerRecords(count) {
  return Array.from({ length: count }, (_, i) => {
    const record = {
      customerDetails: { name: `${NAMES[i % 4]} ${i}`, p_no: String(9_000_000_000 + i) },
      cash: { jama: i % 3 ? 0 : "15000.50", baki: 0 },
      fine: { jama: 0, baki: i % 2 ? 0 : "12.345" },
      date: "15/12/2026, 10:32:33 am",
      id: i + 1,
    };
    if (i % 5 === 0) record.invoices = [savedEntry(i), savedEntry(i)];
    return record;
  });
}
