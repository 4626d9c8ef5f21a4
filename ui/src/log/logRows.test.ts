import { describe, expect, it } from "vitest";
import type { LogEntry } from "../store/records";
import { csvField, csvLines, logMatches, logRow, type LogFilter } from "./logRows";

const at = (day: string, time = "10:00:00") => new Date(`${day}T${time}`).toISOString();
const entry = (id: number, kind: LogEntry["kind"], day: string, customer?: number): LogEntry => ({
  id,
  at: at(day),
  kind,
  action: "add",
  store: "Customers",
  key: id,
  ...(customer === undefined ? {} : { customer }),
  after: { customerDetails: { name: 'Asha, "A"', p_no: "1" } },
  prev: "",
  hash: "ab",
});
const filter = (change: Partial<LogFilter>): LogFilter => ({
  range: { from: "", to: "" },
  customer: undefined,
  kind: undefined,
  ...change,
});

describe("the log's filter", () => {
  const log = [
    entry(1, "customer", "2026-04-01", 1),
    entry(2, "stock", "2026-04-02"),
    entry(3, "invoice", "2026-04-03", 1),
    entry(4, "entry", "2026-04-03", 2),
  ];
  it.each<[string, Partial<LogFilter>, number[]]>([
    ["nothing chosen", {}, [1, 2, 3, 4]],
    ["a kind", { kind: "invoice" }, [3]],
    ["a customer", { customer: 1 }, [1, 3]],
    [
      "a range of local days, both ends kept",
      { range: { from: "2026-04-02", to: "2026-04-03" } },
      [2, 3, 4],
    ],
    ["all three", { kind: "entry", customer: 2, range: { from: "2026-04-03", to: "" } }, [4]],
  ])("%s", (_, chosen, ids) => {
    expect(log.filter((e) => logMatches(e, filter(chosen))).map((e) => e.id)).toEqual(ids);
  });
});

describe("the log as CSV", () => {
  it.each([
    ["plain", "plain"],
    ["a, b", '"a, b"'],
    ['say "hi"', '"say ""hi"""'],
    ["two\nlines", '"two\nlines"'],
    ["=SUM(A1)", "'=SUM(A1)"],
    ["-2.000", "'-2.000"],
    ["@cmd", "'@cmd"],
  ])("writes %j as %j", (text, field) => {
    expect(csvField(text)).toBe(field);
  });

  it("gives each entry its fields, the record named, ended by CRLF", () => {
    const [row] = [logRow(entry(7, "customer", "2026-04-01", 1))];
    expect(row.slice(0, 8)).toEqual([
      "7",
      "01/04/2026, 10:00:00 am",
      "Customer",
      "add",
      "Customers",
      "7",
      'Asha, "A"',
      "",
    ]);
    expect(csvLines([["a", "b,c"], ["d"]])).toBe('a,"b,c"\r\nd\r\n');
  });
});
