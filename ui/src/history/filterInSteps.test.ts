import { describe, expect, it } from "vitest";
import { ALL_DAYS, type DayRange } from "../lib/dateRange";
import { customerQuery } from "../lib/finding";
import { nextTask } from "../lib/nextTask";
import type { InvoiceRecord } from "../store/records";
import { sampleSnapshot } from "../../fixtures/sampleInvoice";
import { historyFiltered } from "./dayBook";
import { historyFilteredInSteps } from "./filterInSteps";

const NAMES = ["Asha Jewellers", "रवि कुमार सोनी", "Meena Devi", "ravi soni", "सीता देवी"];

/** Five thousand invoices over sixty days, of five names and many phones. */
const MANY = Array.from({ length: 5_000 }, (_, n) => {
  const date = `${String(1 + (n % 28)).padStart(2, "0")}/${n % 2 ? "06" : "07"}/2025, 9:00:00 am`;
  const customerDetails = { name: `${NAMES[n % NAMES.length]} ${n % 700}`, p_no: `9${n}` };
  return { Invoice: { invoice: { ...sampleSnapshot(), customerDetails }, date }, id: n + 1 };
}) as InvoiceRecord[];

describe("the history narrowed in steps", () => {
  const june: DayRange = { from: "2025-06-03", to: "2025-06-20" };
  it.each([
    ["a Latin name, across the scripts", "ravi", ALL_DAYS],
    ["a Devanagari name", "सीता", ALL_DAYS],
    ["a phone's digits", "912", ALL_DAYS],
    ["a name over a range of days", "meena devi 7", june],
    ["a range of days alone", "", june],
    ["nothing: every invoice", "", ALL_DAYS],
    ["no match", "zzz", ALL_DAYS],
  ])("keeps what the one-go filter keeps, in order: %s", async (_, text, range) => {
    const filter = { customer: customerQuery(text), range };
    let yields = 0;
    // steps of no time: the page gets its thread back after every few hundred
    const stepped = await historyFilteredInSteps(
      MANY,
      filter,
      () => true,
      async () => void yields++,
      0,
    );
    expect(stepped).toEqual(historyFiltered(MANY, filter));
    expect(yields).toBe(text === "" && range === ALL_DAYS ? 0 : 19);
  });

  it("answers a second action between its steps, and is given up once not wanted", async () => {
    let wanted = true;
    let answeredAt: number | undefined;
    let steps = 0;
    setTimeout(() => {
      answeredAt = steps;
      // a keystroke meanwhile: the search asked for changes
      wanted = false;
    }, 0);
    const stepped = await historyFilteredInSteps(
      MANY,
      { customer: customerQuery("asha"), range: ALL_DAYS },
      () => wanted,
      async () => {
        steps++;
        // the second step waits until the action has been answered
        while (answeredAt === undefined) await new Promise((done) => setTimeout(done, 1));
        await nextTask();
      },
      0,
    );
    expect(answeredAt).toBe(1);
    expect(stepped).toBeUndefined();
  });
});
