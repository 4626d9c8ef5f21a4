import { describe, expect, it } from "vitest";
import { BackupScreen } from "./screens/BackupScreen";
import { HistoryScreen } from "./screens/HistoryScreen";
import { useBrowser } from "./support/browser";
import { putRecords } from "./support/inventory.mjs";
import { invoiceRecord, savedInvoice } from "./support/invoices";

const session = useBrowser();

const asha = { name: "Asha Jewellers", p_no: "9001" };
const ravi = { name: "रवि सोनी", p_no: "9002" };
// Saved on two days, in key order; the last one's date is in no day's form.
const invoices = [
  invoiceRecord(savedInvoice(asha, "07/12/2023, 9:05:00 am", "Ring"), 1),
  invoiceRecord(savedInvoice(ravi, "08/12/2023, 10:00:00 am", "Chain"), 2),
  invoiceRecord(savedInvoice(ravi, "07/12/2023, 11:59:59 pm", "Payal"), 3),
  invoiceRecord(savedInvoice(asha, "08/12/2023, 12:00:00 pm", "Kada"), 4),
  invoiceRecord(savedInvoice(asha, "2023-12-07 1:00 pm", "Tika"), 5),
];

/** Opens the history with the invoices above saved. */
async function openHistory() {
  const screen = new HistoryScreen(session.page);
  await screen.open();
  await putRecords(session.page, "Invoices", invoices);
  // written behind the page's back, so read afresh
  await screen.open();
  await expect.poll(async () => (await screen.rows()).length).toBe(invoices.length);
  return screen;
}

describe("invoice history", () => {
  it("shows the empty message under the filter row while no invoice is saved", async () => {
    const screen = new HistoryScreen(session.page);
    await screen.open();
    await expect.poll(() => screen.emptyBox.isVisible()).toBe(true);
    expect(await screen.table.count()).toBe(0);
    await screen.filter("2023-12-07");
    expect(await screen.emptyBox.isVisible()).toBe(true);
  });

  it("lists the last saved first, numbered from 1, and narrows the whole list to one day", async () => {
    const screen = await openHistory();
    expect(await screen.rows()).toEqual([
      ["1", asha.name, asha.p_no, "2023-12-07 1:00 pm"],
      ["2", asha.name, asha.p_no, "08/12/2023, 12:00:00 pm"],
      ["3", ravi.name, ravi.p_no, "07/12/2023, 11:59:59 pm"],
      ["4", ravi.name, ravi.p_no, "08/12/2023, 10:00:00 am"],
      ["5", asha.name, asha.p_no, "07/12/2023, 9:05:00 am"],
    ]);

    await screen.filter("2023-12-07");
    await expect
      .poll(() => screen.rows())
      .toEqual([
        ["1", ravi.name, ravi.p_no, "07/12/2023, 11:59:59 pm"],
        ["2", asha.name, asha.p_no, "07/12/2023, 9:05:00 am"],
      ]);
    // a second day is found in the whole list, not in the first day's
    await screen.filter("2023-12-08");
    await expect
      .poll(async () => (await screen.rows()).map((row) => row[3]))
      .toEqual(["08/12/2023, 12:00:00 pm", "08/12/2023, 10:00:00 am"]);

    await screen.filter("2023-12-09");
    await expect.poll(() => screen.rows()).toEqual([]);
    expect(await screen.noResult()).toBe("No invoice on 09/12/2023");
    expect(await screen.headers()).toEqual([
      "S. No.",
      "Customer Name",
      "Phone Number",
      "Date / Time",
      "Bill No.",
      "Actions",
    ]);
    expect(await screen.emptyBox.count()).toBe(0);

    await screen.clear();
    await expect.poll(async () => (await screen.rows()).length).toBe(5);
    expect(await screen.dayField.inputValue()).toBe("");
  });

  it("takes the day as DD/MM/YYYY, and says when its filters leave no invoice", async () => {
    const screen = await openHistory();
    // a day in the machine's own form, or one the calendar lacks, is not taken
    for (const typed of ["2023-12-07", "31/02/2023"]) {
      await screen.dayField.fill(typed);
      await screen.showDay();
      expect(await screen.dayField.evaluate((el: HTMLInputElement) => el.validationMessage)).toBe(
        "Write the day as DD/MM/YYYY, for example 07/12/2023.",
      );
    }
    expect(await screen.rows()).toHaveLength(5);
    expect(await screen.noResult()).toBe("");

    await screen.filter("2023-12-09");
    await expect.poll(() => screen.noResult()).toBe("No invoice on 09/12/2023");
    await screen.filterByCustomer("Nobody");
    await expect
      .poll(() => screen.noResult())
      .toBe('No invoice for a customer matching "Nobody" on 09/12/2023');
    await screen.clear();
    await expect.poll(() => screen.noResult()).toBe('No invoice for a customer matching "Nobody"');
    await screen.filterByCustomer("");
    await expect.poll(async () => (await screen.rows()).length).toBe(5);
    expect(await screen.noResult()).toBe("");
  });

  it("drops the filter when an invoice is stored from another screen, keeping the day typed", async () => {
    const screen = await openHistory();
    await screen.filter("2023-12-08");
    await expect.poll(async () => (await screen.rows()).length).toBe(2);

    const other = await session.context.newPage();
    const backup = new BackupScreen(other);
    await backup.open();
    const newer = invoiceRecord(savedInvoice(ravi, "09/12/2023, 8:00:00 am"), 6);
    await backup.restore("Invoices-x.json", JSON.stringify([newer]));

    await expect
      .poll(async () => (await screen.rows()).map((row) => row[3]))
      .toEqual([
        "09/12/2023, 8:00:00 am",
        "2023-12-07 1:00 pm",
        "08/12/2023, 12:00:00 pm",
        "07/12/2023, 11:59:59 pm",
        "08/12/2023, 10:00:00 am",
        "07/12/2023, 9:05:00 am",
      ]);
    expect(await screen.dayField.inputValue()).toBe("08/12/2023");
  });

  it("shows a listed invoice again in the preview, without Save", async () => {
    const screen = await openHistory();
    await screen.show(3);
    expect(await screen.preview.heading()).toContain(ravi.name);
    expect(await screen.preview.lineNames()).toEqual(["Payal"]);
    expect(await screen.preview.buttons()).toEqual(["Close"]);
    await screen.preview.close();

    await screen.show(2);
    expect(await screen.preview.lineNames()).toEqual(["Kada"]);
    expect(session.errors).toEqual([]);
  });

  it("narrows to a customer and a range of days, as a day book with the totals of what it shows", async () => {
    const screen = await openHistory();
    // each saved invoice: fine 8.244, amount and labour ₹ 3.00, paid 1.000 fine and ₹ 500
    await expect
      .poll(() => screen.totals())
      .toEqual({
        Invoices: "5",
        "Total Fine": "41.220",
        "Total Amount": "₹ 15.00",
        "Total Labour": "₹ 15.00",
        "Fine Paid": "5.000",
        "Cash Paid": "₹ 2,500.00",
      });
    const dates = async () => (await screen.rows()).map((row) => row[3]);

    await screen.filterByCustomer("सोनी");
    await expect.poll(dates).toEqual(["07/12/2023, 11:59:59 pm", "08/12/2023, 10:00:00 am"]);
    expect((await screen.totals())["Total Fine"]).toBe("16.488");
    await screen.filterByCustomer("9001");
    await expect.poll(async () => (await screen.rows()).length).toBe(3);

    await screen.filterByCustomer("");
    await screen.filterByRange("2023-12-08", "2023-12-08");
    await expect.poll(dates).toEqual(["08/12/2023, 12:00:00 pm", "08/12/2023, 10:00:00 am"]);
    expect((await screen.totals()).Invoices).toBe("2");
    // a date that names no day is in no range
    await screen.filterByRange("", "2023-12-31");
    await expect.poll(async () => (await screen.rows()).length).toBe(4);

    await screen.filterByCustomer("  ASHA jewellers ");
    await expect.poll(dates).toEqual(["08/12/2023, 12:00:00 pm", "07/12/2023, 9:05:00 am"]);
    // the day filter narrows them further, and its clear button leaves them
    await screen.filter("2023-12-07");
    await expect.poll(dates).toEqual(["07/12/2023, 9:05:00 am"]);
    expect(await screen.totals()).toEqual({
      Invoices: "1",
      "Total Fine": "8.244",
      "Total Amount": "₹ 3.00",
      "Total Labour": "₹ 3.00",
      "Fine Paid": "1.000",
      "Cash Paid": "₹ 500.00",
    });
    await screen.clear();
    await expect.poll(async () => (await screen.rows()).length).toBe(2);
  });
});
