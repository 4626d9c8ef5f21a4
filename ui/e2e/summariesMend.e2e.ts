import { describe, expect, it } from "vitest";
import { CustomersScreen } from "./screens/CustomersScreen";
import { useBrowser } from "./support/browser";
import { putInChunks, putRecords, readStore, type BooksStore } from "./support/inventory.mjs";
import { savedInvoice } from "./support/invoices";
import { readMs, within } from "./support/waits";

const session = useBrowser();
/** The helpers read and write any store by its name, this one too. */
const SUMMARIES = "Summaries" as BooksStore;

/** A customer's record without its invoices: what the customers' list holds of it. */
function summaryOf(record: Record<string, unknown>) {
  const { customerDetails, cash, fine, date, id } = record;
  return { customerDetails, cash, fine, date, id };
}

describe("the customers' list made from their records at start", () => {
  it("is made on a worker, a step at a time, as each write would make it", async () => {
    const screen = new CustomersScreen(session.page);
    await screen.open();
    // as after an upgrade from a database without the list: records alone,
    // some carrying invoices, and one summary whose customer is gone
    const customers = Array.from({ length: 1_500 }, (_, i) => {
      const customerDetails = { name: `Seeded ${i} सोनी`, p_no: String(8_000_000_000 + i) };
      const date = "07/12/2023, 9:05:00 am";
      return {
        customerDetails,
        cash: { jama: 0, baki: i % 3 ? String(i) : 0 },
        fine: { jama: "1.500", baki: 0 },
        date,
        id: i + 1,
        ...(i % 2 ? { invoices: [savedInvoice(customerDetails, date)] } : {}),
      };
    });
    await putInChunks(session.page, "Customers", customers);
    await putRecords(session.page, SUMMARIES, [summaryOf({ ...customers[0], id: 9_999 })]);
    await session.page.reload();
    await screen.shown();
    await expect
      .poll(
        async () => (await readStore(session.page, SUMMARIES)).length,
        within(readMs(customers.length), "the customers' list made from 1,500 records"),
      )
      .toBe(customers.length);
    expect(await readStore(session.page, SUMMARIES)).toEqual(customers.map(summaryOf));
    // the notice goes once the list is made, and the register lists them all
    await session.page
      .getByRole("status", { name: "Customers' list" })
      .waitFor({ state: "detached", timeout: readMs(customers.length) });
    expect(session.errors).toEqual([]);
  });
});
