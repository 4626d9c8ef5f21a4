import { describe, expect, test } from "vitest";
import { SAMPLE_CUSTOMER, SAMPLE_LINE } from "../../fixtures/sampleInvoice";
import { LatestWriter, restoredNoticeOf } from "./draftKeeping";
import { noCustomer } from "./openInvoice";

describe("the notice of an invoice brought back", () => {
  const one = [{ key: 1, line: SAMPLE_LINE }];
  test.each([
    [
      "a customer with one line",
      { customer: SAMPLE_CUSTOMER, lines: one },
      "The invoice for Asha that was open when varnello last closed is back, with 1 line.",
    ],
    [
      "a customer with no line",
      { customer: SAMPLE_CUSTOMER, lines: [] },
      "The invoice for Asha that was open when varnello last closed is back, with 0 lines.",
    ],
    [
      "lines with no customer",
      { customer: noCustomer(), lines: [...one, { key: 2, line: SAMPLE_LINE }] },
      "The invoice that was open when varnello last closed is back, with 2 lines.",
    ],
  ])("%s", (_, draft, notice) => {
    expect(restoredNoticeOf(draft)).toBe(notice);
  });
});

describe("the writer of the latest value", () => {
  test("writes one value at a time, and of those waiting only the latest", async () => {
    const written: number[] = [];
    let finish = () => {};
    const writer = new LatestWriter(async (value: number) => {
      written.push(value);
      await new Promise<void>((done) => (finish = done));
    });
    writer.offer(1);
    writer.offer(2);
    writer.offer(3);
    expect(written).toEqual([1]);
    finish();
    await expect.poll(() => written).toEqual([1, 3]);
    finish();
    writer.offer(4);
    await expect.poll(() => written).toEqual([1, 3, 4]);
  });
});
