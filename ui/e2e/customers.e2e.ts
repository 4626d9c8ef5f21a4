import { describe, expect, it } from "vitest";
import { CustomersScreen } from "./screens/CustomersScreen";
import { UndoNotice } from "./screens/UndoNotice";
import { useBrowser } from "./support/browser";
import { databaseVersion, putRecords, readStore } from "./support/inventory.mjs";

const session = useBrowser();
const DATE_TIME = /^\d{2}\/\d{2}\/\d{4}, ([1-9]|1[0-2]):\d{2}:\d{2} (am|pm)$/;
const ADD_REFUSED = "Not able to add new customer may be contact number already exists";
const EDIT_REFUSED = "Not able to edit new customer may be contact number already exists";
const NEGATIVE_CASH_BAKI =
  "A negative Baki is a Jama: enter it under Cash Jama, without the minus.";
const NEGATIVE_BAKI = "A negative Baki is a Jama: enter it under Fine Jama, without the minus.";

async function openRegister() {
  const screen = new CustomersScreen(session.page);
  await screen.open();
  return screen;
}

describe("customer register", () => {
  it("stores typed account sides as their text and untouched ones as the number 0", async () => {
    const screen = await openRegister();
    await expect.poll(() => screen.emptyBox.isVisible()).toBe(true);

    await screen.addCustomer({ name: "Asha Jewellers", phone: "09876", cashJama: "1500.50" });
    // a side typed into and emptied again stores the empty text; a negative
    // amount is refused where it was typed, and stays there to be corrected
    const form = await screen.openAddForm();
    await form.fill({ name: "Ravi", phone: "4412", cashBaki: "75", fineBaki: "-2" });
    await form.field("fineBaki").blur();
    expect(await form.field("fineBaki").inputValue()).toBe("-2");
    expect(await form.countText(NEGATIVE_BAKI)).toBe(1);
    await form.submit();
    expect(await form.isOpen()).toBe(true);
    expect(await readStore(session.page, "Customers")).toHaveLength(1);
    await form.fill({ cashBaki: "", fineBaki: "2" });
    expect(await form.countText(NEGATIVE_BAKI)).toBe(0);
    await form.submit();

    await expect.poll(async () => (await readStore(session.page, "Customers")).length).toBe(2);
    const [asha, ravi] = await readStore(session.page, "Customers");
    expect(asha).toEqual({
      customerDetails: { name: "Asha Jewellers", p_no: "09876" },
      cash: { jama: "1500.50", baki: 0 },
      fine: { jama: 0, baki: 0 },
      date: expect.stringMatching(DATE_TIME),
      id: 1,
    });
    expect(Object.keys(asha)).toEqual(["customerDetails", "cash", "fine", "date", "id"]);
    expect(ravi).toMatchObject({
      cash: { jama: 0, baki: "" },
      fine: { jama: 0, baki: "2" },
      id: 2,
    });
    // version 3 of the schema: the customers' summaries and the open
    // invoice's draft beside the three stores
    expect(await databaseVersion(session.page)).toBe(40);

    await expect
      .poll(() => screen.rows())
      .toEqual([
        ["1", "1", "Asha Jewellers", "09876", "1500.50", "0", "0", "0", asha.date],
        ["2", "2", "Ravi", "4412", "0", "", "0", "2", ravi.date],
      ]);
    expect(session.errors).toEqual([]);
  });

  it("refuses a phone number another customer has, on Add and on Edit, each with its message", async () => {
    const screen = await openRegister();
    await screen.addCustomer({ name: "First", phone: "111", cashJama: "10" });
    await screen.addCustomer({ name: "Second", phone: "222" });
    await expect.poll(async () => (await screen.rows()).length).toBe(2);

    await screen.addCustomer({ name: "Copy", phone: "111", fineJama: "5" });
    await expect.poll(() => session.alerts).toEqual([ADD_REFUSED]);

    await screen.editCustomer("222", { phone: "111" });
    await expect.poll(() => session.alerts).toEqual([ADD_REFUSED, EDIT_REFUSED]);

    const stored = await readStore(session.page, "Customers");
    expect(stored.map((c) => c.customerDetails)).toEqual([
      { name: "First", p_no: "111" },
      { name: "Second", p_no: "222" },
    ]);
    expect((await screen.rows()).map((r) => r.slice(0, 4))).toEqual([
      ["1", "1", "First", "111"],
      ["2", "2", "Second", "222"],
    ]);
    // a refusal leaves no broken live list and no uncaught error behind
    expect(session.errors).toEqual([]);
  });

  it("edits a customer keeping its own phone, leaving untouched sides and the date as stored", async () => {
    const screen = await openRegister();
    await screen.addCustomer({ name: "Meena", phone: "5550", cashJama: "10", fineBaki: "2.5" });
    await expect.poll(async () => (await screen.rows()).length).toBe(1);
    const [before] = await readStore(session.page, "Customers");

    const form = await screen.openEdit("5550");
    expect(await form.field("cashJama").inputValue()).toBe("10");
    expect(await form.field("cashBaki").inputValue()).toBe("");
    await form.fill({ name: "Meena Devi", cashBaki: "4" });
    // a change of balance is not written without the reason for it
    await form.submit();
    await expect.poll(() => form.field("reason").isVisible()).toBe(true);
    expect((await readStore(session.page, "Customers"))[0]).toEqual(before);
    await form.fill({ reason: "cash owed was left out" });
    await form.submit();

    await expect
      .poll(async () => (await readStore(session.page, "Customers"))[0])
      .toEqual({
        customerDetails: { name: "Meena Devi", p_no: "5550" },
        cash: { jama: "10", baki: "4" },
        fine: { jama: 0, baki: "2.5" },
        date: before.date,
        id: 1,
      });
    expect(session.alerts).toEqual([]);
    const log = await readStore(session.page, "Log");
    expect(log.map((entry) => [entry.action, entry.reason])).toEqual([
      ["add", undefined],
      ["edit", "cash owed was left out"],
    ]);
  });

  it("shows a stored negative side as it is, and takes the form once it is on the other side", async () => {
    const screen = await openRegister();
    await putRecords(session.page, "Customers", [
      {
        customerDetails: { name: "Old", p_no: "700" },
        cash: { jama: 0, baki: "-500" },
        fine: { jama: "0.000", baki: 0 },
        date: "07/12/2023, 9:05:00 am",
        id: 1,
      },
    ]);
    await screen.open();
    const form = await screen.openEdit("700");
    expect(await form.field("cashBaki").inputValue()).toBe("-500");
    expect(await form.field("fineJama").inputValue()).toBe("0.000");
    expect(await form.countText(NEGATIVE_CASH_BAKI)).toBe(1);
    await form.submit();
    expect(await form.isOpen()).toBe(true);

    await form.fill({
      cashBaki: "",
      cashJama: "500",
      reason: "the minus was typed on the wrong side",
    });
    await form.submitAndClose();
    await expect
      .poll(async () => (await readStore(session.page, "Customers"))[0].cash)
      .toEqual({ jama: "500", baki: "" });
  });

  it("refuses a name of spaces alone, keeping what was typed", async () => {
    const screen = await openRegister();
    const form = await screen.openAddForm();
    await form.fill({ name: "   ", phone: "12", cashJama: "40" });
    await form.submit();
    expect(await form.countText("Type a name: spaces alone are no name.")).toBe(1);
    expect(await form.isOpen()).toBe(true);
    expect(await form.field("cashJama").inputValue()).toBe("40");
    expect(await readStore(session.page, "Customers")).toEqual([]);
    await form.fill({ name: " Asha " });
    await form.submitAndClose();
    await expect.poll(() => readStore(session.page, "Customers")).toHaveLength(1);
  });

  it("asks before deleting a customer who owes or has invoices, naming what is owed", async () => {
    const screen = await openRegister();
    await putRecords(session.page, "Customers", [
      {
        customerDetails: { name: "Owes", p_no: "1" },
        cash: { jama: 0, baki: "1181.5" },
        fine: { jama: "5.250", baki: 0 },
        date: "07/12/2023, 9:05:00 am",
        id: 1,
      },
      {
        customerDetails: { name: "Settled", p_no: "2" },
        cash: { jama: 0, baki: 0 },
        fine: { jama: "0.000", baki: 0 },
        date: "07/12/2023, 9:05:00 am",
        id: 2,
      },
    ]);
    await screen.open();
    await expect.poll(async () => (await screen.rows()).length).toBe(2);

    const question = await screen.askToDelete("1");
    expect(await question.text()).toBe(
      "Delete Owes?\nOwes's accounts are open: Cash Baki ₹ 1,181.50, Fine Jama 5.250.\nKeep\nDelete",
    );
    await question.keep();
    expect((await readStore(session.page, "Customers")).map((c) => c.id)).toEqual([1, 2]);

    // a customer at zero with no invoices goes in one click
    await screen.deleteCustomer("2");
    await expect.poll(async () => (await screen.rows()).map((r) => r[2])).toEqual(["Owes"]);
    await (await screen.askToDelete("1")).delete();
    await expect.poll(() => screen.emptyBox.isVisible()).toBe(true);
    await new UndoNotice(session.page, "Owes deleted").undo();
    await expect.poll(async () => (await screen.rows()).map((r) => r[2])).toEqual(["Owes"]);
  });

  it("finds customers by the number of their phone, clears the search, and shows the header when none match", async () => {
    const screen = await openRegister();
    for (const [name, phone] of [
      ["A", "9876"],
      ["B", "98765"],
      ["C", "09876"],
    ]) {
      await screen.addCustomer({ name, phone });
    }
    await expect.poll(async () => (await screen.rows()).length).toBe(3);

    await screen.search("9876");
    await expect
      .poll(async () => (await screen.rows()).map((r) => r.slice(0, 4)))
      .toEqual([
        ["1", "1", "A", "9876"],
        ["2", "3", "C", "09876"],
      ]);

    await screen.search("5555");
    await expect.poll(() => screen.rows()).toEqual([]);
    expect((await screen.headers())[0]).toBe("#");
    expect(await screen.emptyBox.count()).toBe(0);

    await screen.clearSearch();
    await expect.poll(async () => (await screen.rows()).length).toBe(3);
    expect(await screen.searchBox.inputValue()).toBe("");

    // any write to the store ends a search and brings the whole list back
    await screen.search("98765");
    await expect.poll(async () => (await screen.rows()).length).toBe(1);
    await screen.deleteCustomer("98765");
    await expect
      .poll(async () => (await screen.rows()).map((r) => r[3]))
      .toEqual(["9876", "09876"]);
    expect(await screen.searchBox.inputValue()).toBe("98765");
  });

  it("deletes a customer at once, and never gives its key out again", async () => {
    const screen = await openRegister();
    await screen.addCustomer({ name: "A", phone: "1" });
    await screen.addCustomer({ name: "B", phone: "2" });
    await expect.poll(async () => (await screen.rows()).length).toBe(2);

    await screen.deleteCustomer("2");
    await expect.poll(async () => (await screen.rows()).map((r) => r[2])).toEqual(["A"]);
    await screen.addCustomer({ name: "C", phone: "3" });
    await expect
      .poll(async () => (await readStore(session.page, "Customers")).map((c) => c.id))
      .toEqual([1, 3]);

    await screen.deleteCustomer("1");
    await screen.deleteCustomer("3");
    await expect.poll(() => screen.emptyBox.isVisible()).toBe(true);
  });

  it("keeps customers across a reload and shows err for a missing key or date", async () => {
    const screen = await openRegister();
    await screen.addCustomer({ name: "Kept", phone: "42", fineJama: "1.25" });
    await expect.poll(async () => (await screen.rows()).length).toBe(1);
    const details = { name: "Restored", p_no: "43" };
    const balance = { jama: "125.000", baki: 0 };
    await putRecords(session.page, "Customers", [
      { customerDetails: details, cash: balance, fine: balance, id: 0 },
    ]);

    await session.page.reload();
    await expect
      .poll(() => screen.rows())
      .toEqual([
        ["1", "err", "Restored", "43", "125.000", "0", "125.000", "0", "err"],
        ["2", "1", "Kept", "42", "0", "0", "1.25", "0", expect.stringMatching(DATE_TIME)],
      ]);
  });

  it("chooses the customer to invoice with Make Invoice", async () => {
    const screen = await openRegister();
    await screen.addCustomer({ name: "Buyer", phone: "77" });
    await screen.makeInvoice("77");
    expect(new URL(session.page.url()).pathname).toBe("/invoice");
  });

  it("lets a number field go when the mouse wheel turns over it", async () => {
    const screen = await openRegister();
    const field = (await screen.openAddForm()).field("cashJama");
    await field.fill("12");
    await field.hover();
    await session.page.mouse.wheel(0, 120);
    await expect.poll(() => field.evaluate((el) => el === document.activeElement)).toBe(false);
    expect(await field.inputValue()).toBe("12");
  });

  it("finds customers by any part of the name, beside the search by phone", async () => {
    const screen = await openRegister();
    const named = (id: number, name: string, p_no: string) => ({
      customerDetails: { name, p_no },
      cash: { jama: 0, baki: 0 },
      fine: { jama: 0, baki: 0 },
      date: "01/01/2024, 9:00:00 am",
      id,
    });
    await putRecords(session.page, "Customers", [
      named(1, "Asha Jewellers", "9001"),
      named(2, "ASHA   Devi", "9002"),
      named(3, "रवि  सोनी", "9003"),
      named(4, "Meena", "09876"),
    ]);
    await screen.open();
    await expect.poll(async () => (await screen.rows()).length).toBe(4);
    const names = async () => (await screen.rows()).map((row) => row[2]);

    await screen.searchByName("asha");
    await expect.poll(names).toEqual(["Asha Jewellers", "ASHA   Devi"]);
    await screen.searchByName("  asha  DEVI ");
    await expect.poll(names).toEqual(["ASHA   Devi"]);
    await screen.searchByName("रवि सोनी");
    await expect.poll(names).toEqual(["रवि  सोनी"]);
    // across the scripts, by how the name sounds
    await screen.searchByName("ravi soni");
    await expect.poll(names).toEqual(["रवि  सोनी"]);
    await screen.searchByName("मीना");
    await expect.poll(names).toEqual(["Meena"]);
    await screen.searchByName("xyz");
    await expect.poll(names).toEqual([]);
    expect(await screen.headers()).toHaveLength(10);

    // the phone search works as before, and the name narrows its result
    await screen.searchByName("");
    await screen.search("9876");
    await expect.poll(names).toEqual(["Meena"]);
    await screen.searchByName("asha");
    await expect.poll(names).toEqual([]);
    await screen.clearSearch();
    await expect.poll(names).toEqual(["Asha Jewellers", "ASHA   Devi"]);
    // a write ends the phone search; the name goes on narrowing the list
    await screen.search("9002");
    await expect.poll(names).toEqual(["ASHA   Devi"]);
    await screen.addCustomer({ name: "Asha Gold", phone: "9005" });
    await expect.poll(names).toEqual(["Asha Jewellers", "ASHA   Devi", "Asha Gold"]);
  });
});
