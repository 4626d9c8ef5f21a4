import { describe, expect, it } from "vitest";
import { CustomersScreen } from "./screens/CustomersScreen";
import { InvoiceScreen } from "./screens/InvoiceScreen";
import { Navigation } from "./screens/Navigation";
import { useBrowser } from "./support/browser";
import { putRecords, readDraft, readStore } from "./support/inventory.mjs";

const session = useBrowser();
const PIECES_WHOLE = "Pieces are counted whole: type a whole number, such as 2 or 3.";
const DATE_TIME = /^\d{2}\/\d{2}\/\d{4}, ([1-9]|1[0-2]):\d{2}:\d{2} (am|pm)$/;
const EMPTY_ROW = Array(10).fill("");

const STOCK = [
  { itemName: "Ring 22K", itemQty: 10, id: 1 },
  { itemName: "Chain", itemQty: 4, id: 2 },
  { itemName: "Payal", itemQty: 2, id: 3 },
];

/** Stocks the shop, adds one customer and chooses them with "Make Invoice". */
async function startInvoice(customer = { name: "Asha Jewellers", phone: "09876" }, accounts = {}) {
  const customers = new CustomersScreen(session.page);
  await customers.open();
  // written past the page's own store connection: start the page again to read them
  await putRecords(session.page, "Stocks", STOCK);
  await customers.open();
  await customers.addCustomer({ ...customer, ...accounts });
  const screen = await customers.makeInvoice(customer.phone);
  await expect.poll(() => screen.stockRows()).toHaveLength(STOCK.length);
  return screen;
}

async function stockQuantities(): Promise<unknown[]> {
  return (await readStore(session.page, "Stocks")).map((item) => item.itemQty);
}

describe("invoice", () => {
  it("writes a whole invoice and saves it into the customer's record and the history", async () => {
    const screen = await startInvoice(undefined, { fineBaki: "2", cashBaki: "500" });
    expect(await screen.rowText("Name :")).toMatch(
      /^Name : Asha Jewellers Ph. No. : 09876 On Date :/,
    );
    expect(await screen.rowText("Purana Fine")).toBe(
      "Purana Fine Jama : 0 Baki : 2 Purana Cash Jama : ₹ 0 Baki : ₹ 500",
    );

    await screen.pick("Ring 22K", "2");
    await screen.pick("Chain", "1");
    await expect.poll(() => screen.lines()).toHaveLength(2);
    // untouched lines keep the number 0 in their derived cells
    expect(await screen.lines()).toEqual([
      ["1", "Ring 22K", "2", "", "", "0", "", "0", "", "0"],
      ["2", "Chain", "1", "", "", "0", "", "0", "", "0"],
    ]);
    await expect.poll(() => stockQuantities()).toEqual([8, 3, 2]);
    await expect.poll(() => screen.stockRows()).toContainEqual(["1", "Ring 22K", "8"]);

    await screen.enter(1, { weight: "10" });
    expect((await screen.lines())[0].slice(5)).toEqual(["10.000", "", "0.000", "", "0.000"]);
    await screen.enter(1, { panni: "0.5", tunch: "90", laborRate: "5000" });
    await screen.enter(2, { weight: "25.35", panni: "0.2", tunch: "91.6", laborRate: "700" });
    expect(await screen.lines()).toEqual([
      ["1", "Ring 22K", "2", "10", "0.5", "9.000", "90", "8.100", "5000", "50.000"],
      ["2", "Chain", "1", "25.35", "0.2", "25.150", "91.6", "23.037", "700", "17.745"],
    ]);
    expect(await screen.rowText("Total Fine")).toBe(
      "Total Fine : 31.137 Total Amount : 67.745 Total Labour : 67.745",
    );

    // paid fine alone leaves the totals; the rate turns the fine into rupees
    await screen.pay({ fine: "5" });
    expect(await screen.rowText("Total Fine")).toContain("Total Amount : 67.745");
    await screen.pay({ bhaw: "6000", cash: "100" });
    expect(await screen.rowText("Total Fine")).toBe(
      "Total Fine : 31.137 Total Amount : 254.567 Total Labour : 67.745",
    );
    expect(await screen.rowText("Remaining Fine")).toMatch(
      /^Remaining Fine : 28\.137 Remaining Cash : ₹ 236\.567 Date\/Time : (.*)$/,
    );
    expect(await screen.rowText("Naya Fine")).toBe(
      "Naya Fine Jama : 0 Baki : 0 Naya Cash Jama : ₹ 0 Baki : ₹ 636.567",
    );

    // the chosen date reaches the invoice, never the customer's stored record
    await screen.onDateLabel.click();
    await screen.onDateField.fill("2023-12-07T15:05");
    await screen.onDateField.fill("");
    await screen.onDateLabel.click();
    expect(await screen.rowText("Name :")).toContain("On Date : 07/12/2023, 3:05:00 pm");

    await screen.openPreview();
    const newDate = (await screen.rowText("Remaining Fine")).split("Date/Time : ")[1];
    expect(await screen.preview.rows()).toEqual([
      ["Name : Asha Jewellers Ph. No. : 09876 On Date : 07/12/2023, 3:05:00 pm"],
      ["Purana Fine Jama : 0 Baki : 2 Purana Cash Jama : ₹ 0 Baki : ₹ 500"],
      [
        "S. No.",
        "Item",
        "Qty.",
        "Wt. Per item",
        "Panni Per item",
        "Net Wt.",
        "Tunch",
        "Fine",
        "Lab. Rate",
        "Lab. Charge",
      ],
      ["1", "Ring 22K", "2", "10", "0.5", "9.000", "90", "8.100", "5000", "50.000"],
      ["2", "Chain", "1", "25.35", "0.2", "25.150", "91.6", "23.037", "700", "17.745"],
      ["Total Fine : 31.137 Total Amount : 254.567 Total Labour : 67.745"],
      ["Pay (Fine) : 5 Bhaw : 6000 Pay (Cash) : ₹ 100"],
      [`Remaining Fine : 28.137 Remaining Cash : ₹ 236.567 Date/Time : ${newDate}`],
      ["Naya Fine Jama : 0 Baki : 0 Naya Cash Jama : ₹ 0 Baki : ₹ 636.567"],
    ]);
    await screen.preview.save();

    // the open invoice is gone; the payment fields stay while the page does
    await screen.noCustomerBox.waitFor();
    await expect.poll(() => screen.lines()).toEqual([EMPTY_ROW, EMPTY_ROW, EMPTY_ROW]);
    expect(await screen.rowText("Name :")).toBe("Name : Ph. No. : On Date :");
    expect(await screen.paymentField("Bhaw :").inputValue()).toBe("6000");

    const lines = [
      {
        id: 1,
        name: "Ring 22K",
        addedQty: 2,
        wt: 10,
        panni: 0.5,
        net_wt: "9.000",
        tunch: 90,
        fine: "8.100",
        laborRate: 5000,
        laborCharge: "50.000",
      },
      {
        id: 2,
        name: "Chain",
        addedQty: 1,
        wt: 25.35,
        panni: 0.2,
        net_wt: "25.150",
        tunch: 91.6,
        fine: "23.037",
        laborRate: 700,
        laborCharge: "17.745",
      },
    ];
    const entry = {
      invoice: {
        customerDetails: { name: "Asha Jewellers", p_no: "09876" },
        onDate: "07/12/2023, 3:05:00 pm",
        pFine: { jama: 0, baki: "2" },
        pCash: { jama: 0, baki: "500" },
        purchaces: lines,
        total: { fine: "31.137", amount: "254.567", labor: "67.745" },
        payFine: 5,
        bhaw: 6000,
        payCash: 100,
        remainFine: "28.137",
        remainCash: "236.567",
        newDate,
        nFine: { jama: 0, baki: 0 },
        nCash: { jama: 0, baki: 636.567 },
        // the bill number of the financial year's series, and the customer's key
        number: expect.stringMatching(/^INV\/\d{2}-\d{2}\/0001$/),
        customer: 1,
      },
      date: newDate,
    };
    expect(newDate).toMatch(DATE_TIME);
    const [customer] = await readStore(session.page, "Customers");
    expect(customer).toStrictEqual({
      customerDetails: { name: "Asha Jewellers", p_no: "09876" },
      cash: { jama: 0, baki: 636.567 },
      fine: { jama: 0, baki: 0 },
      date: newDate,
      id: 1,
      invoices: [entry],
    });
    expect(Object.keys(customer)).toEqual([
      "customerDetails",
      "cash",
      "fine",
      "date",
      "id",
      "invoices",
    ]);
    const records = await readStore(session.page, "Invoices");
    expect(records).toStrictEqual([{ Invoice: entry, id: 1 }]);
    const saved = records[0].Invoice as typeof entry;
    expect(Object.keys(saved)).toEqual(["invoice", "date"]);
    expect(Object.keys(saved.invoice)).toEqual(Object.keys(entry.invoice));
    expect(Object.keys(saved.invoice.purchaces[0])).toEqual(Object.keys(lines[0]));
    // Save keeps the pieces taken
    expect(await stockQuantities()).toEqual([8, 3, 2]);

    const customers = await new Navigation(session.page).goToCustomers();
    await expect
      .poll(async () => (await customers.rows())[0]?.slice(4))
      .toEqual(["0", "636.567", "0", "0", newDate]);
    expect(session.errors).toEqual([]);
  });

  it("saves an invoice without lines, and a second one after it, in order", async () => {
    const screen = await startInvoice({ name: "Ravi", phone: "4412" }, { cashBaki: "500" });
    await expect.poll(() => screen.lines()).toEqual([EMPTY_ROW, EMPTY_ROW, EMPTY_ROW]);
    expect(await screen.rowText("Total Fine")).toBe(
      "Total Fine : 0.000 Total Amount : 0.000 Total Labour : 0.000",
    );
    await screen.pay({ cash: "50" });
    await screen.openPreview();
    const rows = await screen.preview.rows();
    expect(rows).toHaveLength(7); // no line rows at all
    expect(rows[3]).toEqual(["Total Fine : 0.000 Total Amount : 0.000 Total Labour : 0.000"]);
    await screen.preview.save();
    await screen.noCustomerBox.waitFor();

    // nothing paid, no rate: what is owed is kept as text, what is held as a number
    const customers = await new Navigation(session.page).goToCustomers();
    await expect.poll(async () => (await customers.rows())[0]?.[5]).toBe("450.000");
    await customers.makeInvoice("4412");
    await screen.pay({ cash: "600" });
    await screen.openPreview();
    await screen.preview.save();
    await screen.noCustomerBox.waitFor();

    const [ravi] = await readStore<{
      cash: object;
      invoices: { invoice: Record<string, unknown> }[];
    }>(session.page, "Customers");
    expect(ravi.cash).toStrictEqual({ jama: 150, baki: 0 });
    expect(ravi.invoices.map((entry) => [entry.invoice.pCash, entry.invoice.nCash])).toStrictEqual([
      [
        { jama: 0, baki: "500" },
        { jama: 0, baki: "450.000" },
      ],
      [
        { jama: 0, baki: "450.000" },
        { jama: 150, baki: 0 },
      ],
    ]);
    expect(ravi.invoices.every((entry) => Array.isArray(entry.invoice.purchaces))).toBe(true);
    expect((await readStore(session.page, "Invoices")).map((r) => r.id)).toEqual([1, 2]);
  });

  it("still adds the invoice when its customer was deleted meanwhile", async () => {
    await startInvoice({ name: "Gone", phone: "31" });
    const navigation = new Navigation(session.page);
    const customers = await navigation.goToCustomers();
    await customers.deleteCustomer("31");
    await expect.poll(() => customers.emptyBox.isVisible()).toBe(true);
    const screen = await navigation.goToInvoice();
    await screen.openPreview();
    await screen.preview.save();
    await screen.noCustomerBox.waitFor();
    expect(await readStore(session.page, "Customers")).toEqual([]);
    const [record] = await readStore<{ Invoice: { invoice: { customerDetails: object } } }>(
      session.page,
      "Invoices",
    );
    expect(record.Invoice.invoice.customerDetails).toEqual({ name: "Gone", p_no: "31" });
  });

  it("takes pieces from stock as asked, whatever the stock holds", async () => {
    const screen = await startInvoice();
    await screen.pick("Payal", "5"); // more than the 2 in stock
    await screen.pick("Chain", "0");
    await screen.pick("Chain", "-3");
    await expect.poll(() => screen.lines()).toHaveLength(3);
    expect((await screen.lines()).map((line) => line.slice(1, 3))).toEqual([
      ["Payal", "5"],
      ["Chain", "0"],
      ["Chain", "0"],
    ]);
    await expect.poll(() => stockQuantities()).toEqual([10, 4, -3]);
    await expect.poll(() => screen.stockRows()).toContainEqual(["3", "Payal", "-3"]);
    expect(await screen.quantityField("Payal").inputValue()).toBe("");

    // pieces are whole: a fraction is refused in words, and nothing is taken
    await screen.pick("Ring 22K", "1.5");
    expect(await screen.quantityField("Ring 22K").inputValue()).toBe("1.5");
    expect(await screen.countText(PIECES_WHOLE)).toBe(1);
    expect(await screen.lines()).toHaveLength(3);
    expect(await stockQuantities()).toEqual([10, 4, -3]);

    // the number typed in one row is that row's own
    await screen.quantityField("Ring 22K").fill("1");
    await screen.quantityField("Chain").fill("2");
    await screen.pressAdd("Chain");
    await screen.pressAdd("Ring 22K");
    await expect.poll(() => stockQuantities()).toEqual([9, 2, -3]);
  });

  it("gives a removed line's pieces back, and each row keeps its own entries", async () => {
    const screen = await startInvoice();
    await screen.pick("Ring 22K", "2");
    await screen.pick("Ring 22K", "3");
    await screen.pick("Chain", "1");
    await expect.poll(() => screen.lines()).toHaveLength(3);
    await screen.enter(1, { weight: "10" });
    await screen.enter(2, { weight: "20", tunch: "50" });
    await screen.enter(3, { weight: "30" });
    await expect.poll(() => stockQuantities()).toEqual([5, 3, 2]);

    await screen.removeLine(1);
    expect(await screen.lines()).toEqual([
      ["1", "Ring 22K", "3", "20", "", "20.000", "50", "10.000", "", "0.000"],
      ["2", "Chain", "1", "30", "", "30.000", "", "0.000", "", "0.000"],
    ]);
    expect(await screen.rowText("Total Fine")).toContain("Total Fine : 10.000");
    await expect.poll(() => stockQuantities()).toEqual([7, 3, 2]);

    // removals in quick succession each give back their own pieces
    await screen.removeLine(2);
    await screen.removeLine(1);
    await expect.poll(() => screen.lines()).toEqual([EMPTY_ROW, EMPTY_ROW, EMPTY_ROW]);
    expect(await screen.rowText("Total Fine")).toBe(
      "Total Fine : 0.000 Total Amount : 0.000 Total Labour : 0.000",
    );
    await expect.poll(() => stockQuantities()).toEqual([10, 4, 2]);
  });

  it("asks for a customer before Preview, and shows no NaN without one", async () => {
    const screen = new InvoiceScreen(session.page);
    await screen.open();
    await screen.noCustomerBox.waitFor();
    expect(await screen.pickerTable.count()).toBe(0);

    // both paid fine and rate set, with no previous accounts to work from
    await screen.pay({ fine: "5", bhaw: "6000" });
    expect(await screen.rowText("Remaining Fine")).toMatch(
      /^Remaining Fine : 0\.000 Remaining Cash : ₹ 0\.000 Date\/Time : /,
    );
    expect(await screen.rowText("Naya Fine")).toBe(
      "Naya Fine Jama : 0 Baki : 0 Naya Cash Jama : ₹ 0 Baki : ₹ 0",
    );
    // a paid value of 0 shows the placeholder once the field is left
    await screen.pay({ fine: "0" });
    expect(await screen.paymentField("Pay (Fine) :").inputValue()).toBe("0");
    await screen.paymentField("Pay (Fine) :").blur();
    expect(await screen.paymentField("Pay (Fine) :").inputValue()).toBe("");
    // an amount below 1 can be typed key by key without the field blanking
    await screen.paymentField("Pay (Cash) :").pressSequentially("0.5");
    expect(await screen.paymentField("Pay (Cash) :").inputValue()).toBe("0.5");
    await screen.paymentField("Pay (Cash) :").blur();
    expect(await screen.paymentField("Pay (Cash) :").inputValue()).toBe("0.5");
    await screen.pay({ cash: "" });

    await screen.previewButton.click();
    await expect.poll(() => session.alerts).toEqual(["Please select a customer first !!!"]);
    await expect.poll(() => new URL(session.page.url()).pathname).toBe("/customers");
    expect(await screen.preview.isOpen()).toBe(false);
  });

  it("keeps the open invoice and changes nothing when Save fails, and says so", async () => {
    const screen = await startInvoice(undefined, { cashJama: "100" });
    await screen.pick("Ring 22K", "2");
    await expect.poll(() => screen.lines()).toHaveLength(1);
    await screen.enter(1, { weight: "10", tunch: "90" });
    const [before] = await readStore(session.page, "Customers");

    // the store refuses the invoice record, after the customer's update was made
    await session.page.evaluate(() => {
      const add = IDBObjectStore.prototype.add;
      IDBObjectStore.prototype.add = function (this: IDBObjectStore, ...args) {
        if (this.name === "Invoices")
          throw new DOMException("The disk is full.", "QuotaExceededError");
        return add.apply(this, args);
      };
      (window as unknown as { restoreAdd: () => void }).restoreAdd = () => {
        IDBObjectStore.prototype.add = add;
      };
    });
    await screen.openPreview();
    await screen.preview.save();
    await expect
      .poll(() => session.alerts)
      .toEqual([
        "The invoice could not be saved: The disk is full.; nothing was changed. " +
          "The invoice is still open: press Preview and Save to try again.",
      ]);
    expect(await readStore(session.page, "Customers")).toStrictEqual([before]);
    expect(await readStore(session.page, "Invoices")).toEqual([]);
    expect(await screen.rowText("Name :")).toContain("Asha Jewellers");
    expect((await screen.lines())[0].slice(1, 4)).toEqual(["Ring 22K", "2", "10"]);
    expect(await screen.noCustomerBox.count()).toBe(0);

    // once the store takes it again, the same invoice saves once
    await session.page.evaluate(() =>
      (window as unknown as { restoreAdd: () => void }).restoreAdd(),
    );
    await screen.openPreview();
    await screen.preview.save();
    await screen.noCustomerBox.waitFor();
    const [after] = await readStore<{ invoices: unknown[]; fine: object }>(
      session.page,
      "Customers",
    );
    expect(after.invoices).toHaveLength(1);
    expect(after.fine).toStrictEqual({ jama: 0, baki: "9.000" });
    expect(await readStore(session.page, "Invoices")).toHaveLength(1);
    expect(session.errors).toEqual([]);
  });

  it("prints the invoice table alone, with the page's style sheets", async () => {
    const screen = await startInvoice();
    await screen.pick("Ring 22K", "2");
    await expect.poll(() => screen.lines()).toHaveLength(1);
    await screen.enter(1, { weight: "10", panni: "0.5", tunch: "90", laborRate: "5000" });
    await screen.openPreview();

    // What the print dialog would be handed: the print frame's document, taken
    // at the moment its print() is called.
    const printed = session.page.evaluate(
      () =>
        new Promise<{
          html: string;
          body: string[];
          tableText: string;
          sheets: string[];
          pageStyle: string;
          bootstrapApplied: boolean;
          headerWeight: string;
        }>((resolve) => {
          new MutationObserver((changes, observer) => {
            for (const change of changes) {
              for (const node of change.addedNodes) {
                if (!(node instanceof HTMLIFrameElement)) continue;
                observer.disconnect();
                node.addEventListener("load", () => {
                  const frame = node.contentWindow!;
                  frame.print = () => {
                    const doc = frame.document;
                    resolve({
                      html: doc.documentElement.outerHTML,
                      body: [...doc.body.children].map((el) => el.tagName),
                      tableText: doc.body.textContent ?? "",
                      sheets: [...doc.querySelectorAll("link[rel=stylesheet], style")].map(
                        (el) => el.getAttribute("href") ?? el.textContent ?? "",
                      ),
                      pageStyle: [...doc.querySelectorAll("style")]
                        .map((s) => s.textContent)
                        .join(),
                      bootstrapApplied:
                        frame
                          .getComputedStyle(doc.documentElement)
                          .getPropertyValue("--bs-blue") !== "",
                      headerWeight: frame.getComputedStyle(doc.querySelector("th")!).fontWeight,
                    });
                  };
                });
              }
            }
          }).observe(document.body, { childList: true });
        }),
    );
    await screen.preview.print();
    const copy = await printed;

    expect(copy.body).toEqual(["TABLE"]);
    expect(copy.tableText).toContain("Name : Asha Jewellers");
    expect(copy.tableText).toContain("Ring 22K2100.59.000908.100500050.000");
    expect(copy.tableText).not.toMatch(/Print|Save|Close/);
    // Bootstrap (shipped inside the program) and our own sheet
    expect(copy.sheets).toEqual(
      expect.arrayContaining([
        expect.stringMatching(/bootstrap.*\.css$/),
        expect.stringMatching(/^\/assets\/index-[0-9a-f]{8}\.css$/),
      ]),
    );
    expect(copy.bootstrapApplied).toBe(true);
    expect(copy.headerWeight).toBe("700");
    expect(copy.pageStyle).toMatch(/@page\s*{[^}]*margin:\s*0/);
    expect(copy.pageStyle).toContain("print-color-adjust: exact");
    expect(copy.html).toContain('style="font-size: 12px; max-width: 99%;"');
  });
});

describe("at the counter", () => {
  const TYPED = [
    ["1", "Ring 22K", "2", "10", "0.5", "9.000", "90", "8.100", "5000", "50.000"],
    ["2", "Chain", "1", "25.35", "0.2", "25.150", "91.6", "23.037", "700", "17.745"],
  ];

  it("moves through a line's four fields to the next line's, by Tab and by Enter alike", async () => {
    const screen = await startInvoice();
    await screen.pick("Ring 22K", "2");
    await screen.pick("Chain", "1");
    await expect.poll(() => screen.lines()).toHaveLength(2);

    await screen.lineField(1, "weight").click();
    const keyboard = session.page.keyboard;
    // the first line with Tab, the second with Enter: the remove button is in neither path
    for (const [key, line] of [
      ["Tab", TYPED[0]],
      ["Enter", TYPED[1]],
    ] as const) {
      for (const figure of [line[3], line[4], line[6], line[8]]) {
        await keyboard.type(figure);
        await keyboard.press(key);
      }
    }
    expect(await screen.lines()).toEqual(TYPED);
    expect(await screen.lineWarnings()).toEqual([]);
    // after the last line, the payments
    expect(await screen.focusedField()).toBe("Pay (Fine) :");
    expect(session.alerts).toEqual([]);
  });

  it("marks a line whose figures come out below 0, on its row and in the preview, and saves it all the same", async () => {
    const screen = await startInvoice();
    await screen.pick("Chain", "1");
    await expect.poll(() => screen.lines()).toHaveLength(1);
    // the figures one column off: nothing in the weight
    await screen.enter(1, { panni: "0.2", tunch: "91.6" });
    expect(await screen.lineWarnings()).toEqual([
      "Line 1: Net weight and fine below 0. It is kept as it is; check the figures typed.",
    ]);
    expect(await screen.markedCells(1)).toEqual(["-0.200", "-0.183"]);

    await screen.openPreview();
    expect(await screen.preview.warnings()).toEqual([
      "Line 1 (Chain): Net weight and fine below 0.",
    ]);
    // never in the invoice itself
    expect((await screen.preview.rows()).flat().join(" ")).not.toContain("below 0");
    await screen.preview.save();
    await expect.poll(async () => (await readStore(session.page, "Invoices")).length).toBe(1);
    const [saved] = await readStore<{ Invoice: { invoice: { purchaces: object[] } } }>(
      session.page,
      "Invoices",
    );
    expect(saved.Invoice.invoice.purchaces[0]).toMatchObject({ net_wt: "-0.200", fine: "-0.183" });
  });

  it("says an invoice was saved, and marks the payments kept from it until they are typed into", async () => {
    const screen = await startInvoice();
    await screen.pick("Ring 22K", "1");
    await screen.pay({ fine: "1", bhaw: "6000" });
    expect(await screen.keptPayments()).toEqual([]);
    await screen.openPreview();
    await screen.preview.save();

    await expect
      .poll(() => screen.savedNotice.innerText())
      .toBe("Saved: invoice for Asha Jewellers");
    expect(await screen.keptPayments()).toEqual(["Pay (Fine) :", "Bhaw :"]);
    await screen.pay({ bhaw: "6100" });
    expect(await screen.keptPayments()).toEqual(["Pay (Fine) :"]);
    // the notice goes by itself after a few seconds
    await expect.poll(() => screen.savedNotice.count()).toBe(0);
  });

  it("keeps the open invoice across a restart, its lines and the stock in agreement", async () => {
    const screen = await startInvoice();
    await screen.pick("Ring 22K", "2");
    await screen.pick("Chain", "1");
    await screen.enter(1, { weight: "10", panni: "0.5" });
    await screen.pay({ fine: "1.5", bhaw: "75000", cash: "300" });
    await expect.poll(async () => (await readDraft(session.page))?.lines[0]?.line.panni).toBe(0.5);
    await expect
      .poll(async () => (await readDraft(session.page))?.payments)
      .toEqual({ payFine: 1.5, bhaw: 75000, payCash: 300 });

    await session.page.reload();
    await screen.shown();
    await expect
      .poll(() => screen.restoredNotice.innerText())
      .toBe(
        "The invoice for Asha Jewellers that was open when varnello last closed is back, with 2 lines.",
      );
    expect(await screen.rowText("Name :")).toMatch(/^Name : Asha Jewellers Ph. No. : 09876/);
    await expect
      .poll(() => screen.lines())
      .toEqual([
        ["1", "Ring 22K", "2", "10", "0.5", "9.000", "", "0.000", "", "0.000"],
        ["2", "Chain", "1", "", "", "0", "", "0", "", "0"],
      ]);
    expect(await stockQuantities()).toEqual([8, 3, 2]);
    for (const [label, value] of [
      ["Pay (Fine) :", "1.5"],
      ["Bhaw :", "75000"],
      ["Pay (Cash) :", "300"],
    ] as const)
      expect(await screen.paymentField(label).inputValue()).toBe(value);

    // a removed line gives its pieces back and leaves the draft, together
    await screen.removeLine(2);
    await expect.poll(() => stockQuantities()).toEqual([8, 4, 2]);
    await expect.poll(async () => (await readDraft(session.page))?.lines.length).toBe(1);
    expect(session.errors).toEqual([]);
  });
});
