import { describe, expect, it } from "vitest";
import { CustomersScreen } from "./screens/CustomersScreen";
import { useBrowser } from "./support/browser";
import { putRecords } from "./support/inventory.mjs";
import { PRINT_FONT } from "./support/printed";
import { savedInvoice } from "./support/invoices";

const session = useBrowser();
const DATE_TIME = /^\d{2}\/\d{2}\/\d{4}, ([1-9]|1[0-2]):\d{2}:\d{2} (am|pm)$/;

/** A position as the statement writes it, from a register row's sides. */
function position(jama: string, baki: string, rupees: boolean): string {
  const value = Number(jama) - Number(baki);
  // rupees with paise, as the prints write them (these amounts need no grouping)
  const amount = rupees ? `₹ ${Math.abs(value).toFixed(2)}` : Math.abs(value).toFixed(3);
  return value === 0 ? amount : `${amount} ${value > 0 ? "Jama" : "Baki"}`;
}

describe("a customer's statement", () => {
  it("runs from the opening balance through each saved invoice, an edit between them, to the register's accounts", async () => {
    const customers = new CustomersScreen(session.page);
    await customers.open();
    await putRecords(session.page, "Stocks", [{ itemName: "Ring 22K", itemQty: 10, id: 1 }]);
    await customers.open();
    await customers.addCustomer({
      name: "Asha Jewellers",
      phone: "9001",
      fineBaki: "2",
      cashBaki: "500",
    });

    /** Two rings of 10 at 90 tunch and 5000 labour (fine 8.100, labour 50.000), paid as given. */
    async function saveInvoice(payment: { fine?: string; bhaw?: string; cash?: string }) {
      const invoice = await customers.makeInvoice("9001");
      await invoice.pick("Ring 22K", "2");
      await expect.poll(() => invoice.lines()).toHaveLength(1);
      await invoice.enter(1, { weight: "10", panni: "0.5", tunch: "90", laborRate: "5000" });
      await invoice.pay(payment);
      await invoice.openPreview();
      await invoice.preview.save();
      await invoice.noCustomerBox.waitFor();
      await customers.open();
    }
    await saveInvoice({ fine: "12", bhaw: "6000", cash: "100" });
    await saveInvoice({ cash: "20" });
    // ₹ 100 of cash credited by hand between the second invoice and the third
    await customers.editCustomer("9001", { cashJama: "100", reason: "cash handed in" });
    await saveInvoice({ fine: "8.1", cash: "400" });

    const list = await customers.showInvoices("9001");
    expect(await list.rows()).toHaveLength(3);
    const statement = await list.statement();
    expect(await statement.heading()).toContain("Asha Jewellers");
    const rows = await statement.rows();
    const dates = rows.filter((row) => row.length === 12).map((row) => row[1]);
    expect(dates).toHaveLength(3);
    for (const date of dates) expect(date).toMatch(DATE_TIME);
    expect(rows).toEqual([
      ["", "Opening balance", "2.000 Baki", "₹ 500.00 Baki"],
      [
        // the row's place, and under it the invoice's bill number
        expect.stringMatching(/^1INV\/\d{2}-\d{2}\/0001$/),
        dates[0],
        "1",
        "9.000",
        "8.100",
        "₹ 98.60",
        "₹ 50.00",
        "12.000",
        "6000",
        "₹ 100.00",
        "0.000",
        "₹ 438.60 Baki",
      ],
      [
        expect.stringMatching(/^2INV\/\d{2}-\d{2}\/0002$/),
        dates[1],
        "1",
        "9.000",
        "8.100",
        "₹ 50.00",
        "₹ 50.00",
        "0.000",
        "0",
        "₹ 20.00",
        "8.100 Baki",
        "₹ 468.60 Baki",
      ],
      ["", "Adjusted: fine 0.000, cash ₹ 100.00 Jama", "8.100 Baki", "₹ 368.60 Baki"],
      [
        expect.stringMatching(/^3INV\/\d{2}-\d{2}\/0003$/),
        dates[2],
        "1",
        "9.000",
        "8.100",
        "₹ 50.00",
        "₹ 50.00",
        "8.100",
        "0",
        "₹ 400.00",
        "8.100 Baki",
        "₹ 18.60 Baki",
      ],
      ["", "Closing balance", "8.100 Baki", "₹ 18.60 Baki"],
    ]);

    // the closing balance is the register's accounts
    const [register] = await customers.rows();
    const [, , , , cashJama, cashBaki, fineJama, fineBaki] = register;
    expect(rows.at(-1)).toEqual([
      "",
      "Closing balance",
      position(fineJama, fineBaki, false),
      position(cashJama, cashBaki, true),
    ]);

    // a "From" after its "To" is refused in words, with no balance shown
    await statement.range("2023-12-31", "2023-12-07");
    await expect
      .poll(() => statement.refusal())
      .toBe('"From" 31/12/2023 is after "To" 07/12/2023: put the earlier day in "From".');
    expect(await statement.rowCount()).toBe(0);

    // a range after the last invoice: all of it brought forward
    const tomorrow = new Date(Date.now() + 86_400_000).toLocaleDateString("en-CA");
    await statement.range(tomorrow, "");
    await expect
      .poll(() => statement.rows())
      .toEqual([
        ["", "Brought forward", "8.100 Baki", "₹ 18.60 Baki"],
        ["", "Closing balance", "8.100 Baki", "₹ 18.60 Baki"],
      ]);

    // the list is still the dialog's first view
    await statement.invoices();
    expect(await list.rows()).toHaveLength(3);
    await list.close();
    await customers.showInvoices("9001");
    expect(await list.headers()).toEqual(["#", "Date", "View", "Bill No."]);
    expect(session.errors).toEqual([]);
  });

  it("prints the statement alone: the shop, the customer, the range, numbered pages", async () => {
    const buyer = { name: "सीता देवी", p_no: "9002" };
    // 60 invoices, one a day from 1 January 2024, each leaving 1.000 more fine owed
    const invoices = Array.from({ length: 60 }, (_, i) => {
      const day = new Date(2024, 0, 1 + i).toLocaleDateString("en-GB");
      const entry = savedInvoice(buyer, `${day}, 10:00:00 am`, `Ring ${i + 1}`);
      entry.invoice.pFine = { jama: 0, baki: i };
      entry.invoice.nFine = { jama: 0, baki: i + 1 };
      entry.invoice.pCash = { jama: 0, baki: 0 };
      entry.invoice.nCash = { jama: 0, baki: 0 };
      return entry;
    });
    const customers = new CustomersScreen(session.page);
    await customers.open();
    await putRecords(session.page, "Customers", [
      {
        customerDetails: buyer,
        cash: { jama: 0, baki: 0 },
        fine: { jama: 0, baki: "60.000" },
        date: invoices[59].date,
        id: 1,
        invoices,
      },
    ]);
    await customers.open();
    const list = await customers.showInvoices("9002");
    const statement = await list.statement();

    const whole = await statement.print();
    expect(whole).toMatchObject({ font: PRINT_FONT, fontsLoaded: true });
    // 62 lines: the opening, the invoices and the closing; 34 on the first page
    expect(whole.pages).toHaveLength(2);
    expect(whole.pages[0]).toMatch(
      /^varnello\nStatement of सीता देवी, Ph. No. 9002\nDates: all dates · printed /,
    );
    expect(whole.pages[0]).toContain("Opening balance");
    expect(whole.pages[0]).toContain("Page 1 / 2");
    expect(whole.pages[1]).toMatch(/^varnello · Statement of सीता देवी, all dates\n/);
    expect(whole.pages[1]).toContain("Closing balance 60.000 Baki ₹ 0.00");
    expect(whole.pages[1]).toContain("Page 2 / 2");
    // no screen controls in the print
    expect(whole.html).not.toMatch(/All dates|>Print<|Close/);

    await statement.range("2024-02-01", "2024-02-10");
    await expect.poll(async () => (await statement.rows()).length).toBe(12);
    const ranged = await statement.print();
    expect(ranged.pages).toHaveLength(1);
    expect(ranged.pages[0]).toContain("Dates: 01/02/2024 to 10/02/2024");
    expect(ranged.pages[0]).toContain("Brought forward 31.000 Baki");
    expect(ranged.pages[0]).toContain("Closing balance 41.000 Baki");
    expect(ranged.pages[0]).not.toContain("Page 1");
    expect(session.errors).toEqual([]);
  });
});
