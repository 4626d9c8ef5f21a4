import { describe, expect, it } from "vitest";
import type { InvoiceRecord } from "../store/records";
import { dayText, invoicesOnDay } from "./dayFilter";

describe("the day filter of the history", () => {
  it.each([
    ["2023-12-07", "07/12/2023"],
    ["2024-02-29", "29/02/2024"],
    ["0999-01-01", "01/01/0999"],
  ])("the date field's %s is the day %s", (field, day) => {
    expect(dayText(field)).toBe(day);
  });

  const saved = (id: number, date: unknown) => ({ Invoice: { date }, id }) as InvoiceRecord;
  const records = [
    saved(1, "07/12/2023, 9:05:00 am"),
    saved(2, "08/12/2023, 10:00:00 am"),
    saved(3, "07/12/2023, 11:59:59 pm"),
    saved(4, "07/12/2023"),
    saved(5, "7/12/2023, 1:00:00 pm"),
    saved(6, " 07/12/2023, 1:00:00 pm"),
    saved(7, "2023-12-07, 1:00:00 pm"),
    saved(8, "07/12/2023 1:00:00 pm"),
    saved(9, 20231207),
    saved(10, undefined),
    { id: 11 } as InvoiceRecord,
    { Invoice: null, id: 12 } as unknown as InvoiceRecord,
  ];

  it.each([
    ["07/12/2023", [1, 3, 4]],
    ["08/12/2023", [2]],
    ["09/12/2023", []],
  ])(
    "keeps, in key order, only the invoices whose date begins with %s before its first comma",
    (day, ids) => {
      expect(invoicesOnDay(records, day).map((r) => r.id)).toEqual(ids);
    },
  );
});
