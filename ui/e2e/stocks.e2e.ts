import { describe, expect, it } from "vitest";
import { StocksScreen } from "./screens/StocksScreen";
import { useBrowser } from "./support/browser";
import { putRecords, readStore } from "./support/inventory.mjs";

const session = useBrowser();

async function openRegister() {
  const screen = new StocksScreen(session.page);
  await screen.open();
  return screen;
}

describe("stock register", () => {
  it("adds, edits and deletes items, keeping them across a reload", async () => {
    const screen = await openRegister();
    await expect.poll(() => screen.emptyBox.isVisible()).toBe(true);

    await screen.addItem("Ring 22K", "12");
    await screen.addItem("Chain", "3");
    await screen.addItem("Chain", "3");
    await expect
      .poll(() => screen.rows())
      .toEqual([
        ["1", "Ring 22K", "12"],
        ["2", "Chain", "3"],
        ["3", "Chain", "3"],
      ]);
    const stored = await readStore(session.page, "Stocks");
    expect(stored[0]).toEqual({ itemName: "Ring 22K", itemQty: 12, id: 1 });
    expect(Object.keys(stored[0])).toEqual(["itemName", "itemQty", "id"]);

    const form = await screen.openEdit(2);
    expect(await form.nameField.inputValue()).toBe("Chain");
    expect(await form.quantityField.inputValue()).toBe("3");
    await form.fill("Chain 18K", "5");
    await form.submit();
    await expect.poll(() => screen.rows()).toContainEqual(["2", "Chain 18K", "5"]);

    await screen.deleteItem(1);
    await expect
      .poll(() => screen.rows())
      .toEqual([
        ["1", "Chain 18K", "5"],
        ["2", "Chain", "3"],
      ]);

    await session.page.reload();
    await expect.poll(async () => (await screen.rows()).length).toBe(2);
    expect(await readStore(session.page, "Stocks")).toEqual([
      { itemName: "Chain 18K", itemQty: 5, id: 2 },
      { itemName: "Chain", itemQty: 3, id: 3 },
    ]);

    await screen.deleteItem(1);
    await screen.deleteItem(1);
    await expect.poll(() => screen.emptyBox.isVisible()).toBe(true);
  });

  it("accepts only a quantity above 0, and says why it refuses one", async () => {
    const screen = await openRegister();
    const form = await screen.openAddForm();
    const quantity = form.quantityField;
    for (const typed of ["0", "-3"]) {
      await form.fill("Pendant", typed);
      // what was typed stays in the field, with the reason it is refused
      expect(await quantity.inputValue()).toBe(typed);
      await form.submit();
      expect(await quantity.evaluate((el: HTMLInputElement) => el.validationMessage)).toBe(
        "Quantity must be above 0",
      );
    }
    // an emptied field is told by its required check
    await form.fill(undefined, "");
    expect(await quantity.evaluate((el: HTMLInputElement) => el.validity.valueMissing)).toBe(true);
    expect(await quantity.evaluate((el: HTMLInputElement) => el.validity.customError)).toBe(false);
    expect(await form.isOpen()).toBe(true);
    expect(await readStore(session.page, "Stocks")).toEqual([]);

    await form.fill(undefined, "2");
    await form.submitAndClose();
    expect(await readStore(session.page, "Stocks")).toEqual([
      { itemName: "Pendant", itemQty: 2, id: 1 },
    ]);
  });

  it("refuses a count with a fraction, and edits the quantity like any field", async () => {
    const screen = await openRegister();
    await putRecords(session.page, "Stocks", [{ itemName: "Ring", itemQty: 5, id: 1 }]);
    await session.page.reload();
    const form = await screen.openEdit(1);
    await form.fill(undefined, "2.5");
    expect(
      await form.countText("Pieces are counted whole: type a whole number, such as 2 or 3."),
    ).toBe(1);
    await form.submit();
    expect(await form.isOpen()).toBe(true);

    // backspacing "-3" leaves "-" in the field, as in any other
    const quantity = form.quantityField;
    await quantity.fill("-3");
    await quantity.press("End");
    await quantity.press("Backspace");
    expect(await quantity.evaluate((el: HTMLInputElement) => el.validity.badInput)).toBe(true);
    await quantity.press("Backspace");
    expect(await quantity.inputValue()).toBe("");
    await quantity.pressSequentially("7");
    expect(await quantity.inputValue()).toBe("7");
    await form.submitAndClose();
    expect(await readStore(session.page, "Stocks")).toEqual([
      { itemName: "Ring", itemQty: 7, id: 1 },
    ]);
  });

  it("lists quantities of 0 and below as stored, and asks for a new one on Edit", async () => {
    const screen = await openRegister();
    await putRecords(session.page, "Stocks", [
      { itemName: "Anklet", itemQty: 0, id: 1 },
      { itemName: "Nose pin", itemQty: -2, id: 2 },
    ]);
    await session.page.reload();
    await expect
      .poll(() => screen.rows())
      .toEqual([
        ["1", "Anklet", "0"],
        ["2", "Nose pin", "-2"],
      ]);

    const form = await screen.openEdit(1);
    expect(await form.quantityField.inputValue()).toBe("");
    await form.submit();
    expect(await form.isOpen()).toBe(true);
    await form.fill(undefined, "4");
    await form.submit();
    await expect.poll(() => screen.rows()).toContainEqual(["1", "Anklet", "4"]);
  });
});
