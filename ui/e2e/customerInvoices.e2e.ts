import { describe, expect, it } from "vitest";
import { CustomersScreen } from "./screens/CustomersScreen";
import { useBrowser } from "./support/browser";
import { putRecords } from "./support/inventory.mjs";
import { savedInvoice } from "./support/invoices";

const session = useBrowser();

const buyer = { name: "Asha Jewellers", p_no: "9001" };
const balance = { jama: 0, baki: 0 };
const customers = [
  {
    customerDetails: buyer,
    cash: balance,
    fine: balance,
    date: "09/12/2023, 8:00:00 am",
    id: 1,
    invoices: [
      savedInvoice(buyer, "07/12/2023, 9:05:00 am", "Ring"),
      savedInvoice(buyer, "08/12/2023, 10:00:00 am", "Chain"),
      savedInvoice(buyer, "09/12/2023, 8:00:00 am", "Payal"),
    ],
  },
  {
    customerDetails: { name: "New Customer", p_no: "9002" },
    cash: balance,
    fine: balance,
    date: "09/12/2023, 9:00:00 am",
    id: 2,
  },
];

async function openRegister() {
  const screen = new CustomersScreen(session.page);
  await screen.open();
  await putRecords(session.page, "Customers", customers);
  await screen.open();
  await expect.poll(async () => (await screen.rows()).length).toBe(2);
  return screen;
}

describe("a customer's invoice list", () => {
  it("opens with the header and no rows for a customer never invoiced", async () => {
    const screen = await openRegister();
    const list = await screen.showInvoices("9002");
    expect(await list.headers()).toEqual(["#", "Date", "View", "Bill No."]);
    expect(await list.rows()).toEqual([]);
    await list.close();
  });

  it("lists the saved invoices oldest first and shows each again, without Save", async () => {
    const screen = await openRegister();
    const list = await screen.showInvoices("9001");
    expect(await list.rows()).toEqual([
      ["1", "07/12/2023, 9:05:00 am"],
      ["2", "08/12/2023, 10:00:00 am"],
      ["3", "09/12/2023, 8:00:00 am"],
    ]);

    const preview = await list.show(1);
    expect(await preview.lineNames()).toEqual(["Ring"]);
    expect(await preview.heading()).toContain("07/12/2023, 9:05:00 am");
    expect(await preview.buttons()).toEqual(["Close"]);

    // closing the preview returns to the list
    await preview.close();
    expect(await list.isOpen()).toBe(true);
    await list.show(3);
    expect(await preview.lineNames()).toEqual(["Payal"]);

    // Escape closes the preview first, then the list
    await session.page.keyboard.press("Escape");
    await preview.closed();
    expect(await list.isOpen()).toBe(true);
    await session.page.keyboard.press("Escape");
    await list.closed();
    expect(session.errors).toEqual([]);
  });
});
