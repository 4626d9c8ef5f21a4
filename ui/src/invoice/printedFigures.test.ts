import { describe, expect, test } from "vitest";
import { sampleSnapshot } from "../../fixtures/sampleInvoice";
import type { InvoiceSnapshot } from "../store/records";
import { a5Pages, previousAccounts, previousFineInCash, settlementFigures } from "./printedFigures";

describe("a5Pages", () => {
  const lines = { only: 3, first: 4, middle: 6, last: 4 };
  test.each<[number, [number, number][]]>([
    [0, [[0, 0]]],
    [3, [[0, 3]]],
    [
      4,
      [
        [0, 3],
        [3, 4],
      ],
    ], // the totals keep a line with them
    [
      5,
      [
        [0, 4],
        [4, 5],
      ],
    ],
    [
      8,
      [
        [0, 4],
        [4, 8],
      ],
    ],
    [
      9,
      [
        [0, 4],
        [4, 8],
        [8, 9],
      ],
    ],
    [
      14,
      [
        [0, 4],
        [4, 10],
        [10, 14],
      ],
    ],
    [
      15,
      [
        [0, 4],
        [4, 10],
        [10, 14],
        [14, 15],
      ],
    ],
  ])("%i lines", (count, pages) => {
    expect(a5Pages(count, lines)).toEqual(pages);
  });

  test("every line is on exactly one page, and the last page is never without a line", () => {
    for (let count = 1; count <= 200; count++) {
      const pages = a5Pages(count);
      expect(
        pages.flatMap(([start, end]) => Array.from({ length: end - start }, (_, i) => start + i)),
      ).toEqual(Array.from({ length: count }, (_, i) => i));
      const [start, end] = pages.at(-1)!;
      expect(end - start).toBeGreaterThan(0);
    }
  });
});

describe("the figures below the lines", () => {
  test("fine weights as stored, rupees with paise and grouping", () => {
    const invoice = { ...sampleSnapshot(), bhaw: 65000, nCash: { jama: 0, baki: "123456.5" } };
    expect(
      settlementFigures(invoice)
        .flat()
        .map(({ label, value }) => `${label} ${value.replace("\u00a0", " ")}`),
    ).toEqual([
      "Total Fine 8.100",
      "Total Amount ₹ 98.60",
      "Total Labour ₹ 50.00",
      "Pay (Fine) 12",
      "Bhaw ₹ 65,000.00",
      "Pay (Cash) ₹ 100.00",
      "Purana Fine 2.000 Baki",
      "Purana Fine in Cash ₹ 130.00 Baki",
      "Remaining Fine -1.900",
      "Remaining Cash ₹ 38.60",
      "Date/Time 15/12/2026, 10:32:33 am",
      "Naya Fine Jama 1.900",
      "Naya Fine Baki 0",
      "Naya Cash Jama ₹ 0.00",
      "Naya Cash Baki ₹ 1,23,456.50",
    ]);
  });

  // the previous fine turned into cash: only where a rate turned it
  test.each<[string, Partial<InvoiceSnapshot>, string[] | undefined]>([
    [
      "held for the customer, at a rate",
      { pFine: { jama: "5.250", baki: 0 }, bhaw: 75000, payFine: 0 },
      ["Purana Fine 5.250 Jama", "Purana Fine in Cash ₹ 393.75 Jama"],
    ],
    [
      "owed, with fine paid as well",
      { pFine: { jama: 0, baki: 2 }, bhaw: 6000, payFine: 5 },
      ["Purana Fine 2.000 Baki", "Purana Fine in Cash ₹ 12.00 Baki"],
    ],
    ["no rate: nothing turned", { pFine: { jama: "5.250", baki: 0 }, bhaw: 0 }, undefined],
    ["a settled account", { pFine: { jama: "1.5", baki: 1.5 }, bhaw: 75000 }, undefined],
    ["no previous fine account", { pFine: {}, bhaw: 75000 }, undefined],
    ["a fine worth less than a paisa", { pFine: { jama: 0.0001, baki: 0 }, bhaw: 10 }, undefined],
  ])("%s", (_, fields, shown) => {
    const figures = previousFineInCash({ ...sampleSnapshot(), ...fields });
    expect(figures?.map(({ label, value }) => `${label} ${value.replace("\u00a0", " ")}`)).toEqual(
      shown,
    );
  });

  test("a previous cash side that is absent shows 0, a fine side nothing", () => {
    const invoice = { ...sampleSnapshot(), pFine: {}, pCash: { baki: "" } };
    expect(previousAccounts(invoice).map(({ value }) => value.replace("\u00a0", " "))).toEqual([
      "",
      "",
      "₹ 0.00",
      "₹ 0.00",
    ]);
  });
});
