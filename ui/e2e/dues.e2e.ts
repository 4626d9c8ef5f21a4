import { describe, expect, it } from "vitest";
import { DuesScreen } from "./screens/DuesScreen";
import { HomeScreen } from "./screens/HomeScreen";
import { Navigation } from "./screens/Navigation";
import { useBrowser } from "./support/browser";
import { putRecords } from "./support/inventory.mjs";
import { PRINT_FONT } from "./support/printed";

const session = useBrowser();

function customer(id: number, name: string, fine: unknown[], cash: unknown[]) {
  return {
    customerDetails: { name, p_no: String(9000 + id) },
    cash: { jama: cash[0], baki: cash[1] },
    fine: { jama: fine[0], baki: fine[1] },
    date: "01/01/2024, 9:00:00 am",
    id,
  };
}

// each side in a form the program stores it in; positions after each
const SHOP = [
  customer(1, "Asha Jewellers", [0, "2.500"], ["1500", 0]), // fine 2.5 owed, cash 1500 held
  customer(2, "रवि सोनी", ["1.250", 0], [0, 400]), // 1.25 held, 400 owed
  customer(3, "Meena", [0, 0], [0, "0"]), // settled
  customer(4, "Sita Devi", ["", "0.0004"], [0, "99.5"]), // fine shows 0.000: settled; 99.5 owed
  customer(5, "Gita Devi", [3, 1], ["10", "10.000"]), // 2 held, cash settled
];

/** Opens the dues list with the shop above stored straight into "Customers", as a test seeds it. */
async function openDues() {
  const screen = new DuesScreen(session.page);
  await screen.open();
  await putRecords(session.page, "Customers", SHOP);
  await screen.open();
  await expect.poll(async () => (await screen.rows()).length).toBe(SHOP.length);
  return screen;
}

const ids = async (screen: DuesScreen) => (await screen.rows()).map((row) => row[1]);

describe("the dues list", () => {
  it("lists every customer's positions, with the totals over them", async () => {
    // reached by its link in the bar, after History
    const home = new HomeScreen(session.page);
    await home.open();
    await putRecords(session.page, "Customers", SHOP);
    await home.open();
    const navigation = new Navigation(session.page);
    const links = await navigation.linkTexts();
    expect(links[links.indexOf("History") + 1]).toBe("Dues");
    const screen = await navigation.goToDues();
    await expect.poll(async () => (await screen.rows()).length).toBe(SHOP.length);
    expect(await screen.rows()).toEqual([
      ["1", "1", "Asha Jewellers", "9001", "2.500 Baki", "₹ 1,500.00 Jama"],
      ["2", "2", "रवि सोनी", "9002", "1.250 Jama", "₹ 400.00 Baki"],
      ["3", "3", "Meena", "9003", "0.000", "₹ 0.00"],
      ["4", "4", "Sita Devi", "9004", "0.000", "₹ 99.50 Baki"],
      ["5", "5", "Gita Devi", "9005", "2.000 Jama", "₹ 0.00"],
    ]);
    await expect
      .poll(() => screen.totals())
      .toEqual({
        Customers: "5",
        "Fine receivable (Baki)": "2.500",
        "Fine payable (Jama)": "3.250",
        "Cash receivable (Baki)": "₹ 499.50",
        "Cash payable (Jama)": "₹ 1,500.00",
      });
  });

  it("narrows to who owes whom on which account, sorts by either amount, and totals what it shows", async () => {
    const screen = await openDues();
    await screen.choose({ show: "Owes the shop (Baki)", on: "Cash" });
    await expect.poll(() => ids(screen)).toEqual(["2", "4"]);
    expect(await screen.totals()).toEqual({
      Customers: "2",
      "Fine receivable (Baki)": "0.000",
      "Fine payable (Jama)": "1.250",
      "Cash receivable (Baki)": "₹ 499.50",
      "Cash payable (Jama)": "₹ 0.00",
    });
    await screen.choose({ on: "Fine or cash" });
    await expect.poll(() => ids(screen)).toEqual(["1", "2", "4"]);
    await screen.choose({ sortBy: "Cash, most owed first" });
    await expect.poll(() => ids(screen)).toEqual(["2", "4", "1"]);

    await screen.choose({
      show: "The shop owes (Jama)",
      on: "Fine",
      sortBy: "Fine, most held first",
    });
    await expect.poll(() => ids(screen)).toEqual(["5", "2"]);
    await screen.choose({ show: "Settled", on: "Fine and cash" });
    await expect.poll(() => ids(screen)).toEqual(["3"]);
    expect((await screen.totals()).Customers).toBe("1");

    // found by name or phone, within the choice
    await screen.choose({ show: "Everyone", sortBy: "Customer ID" });
    await screen.find("  DEVI ");
    await expect.poll(() => ids(screen)).toEqual(["4", "5"]);
    await screen.find("सोनी");
    await expect.poll(() => ids(screen)).toEqual(["2"]);
    await screen.find("9003");
    await expect.poll(() => ids(screen)).toEqual(["3"]);
  });

  it("opens a customer's statement from their row", async () => {
    const screen = await openDues();
    const statement = await screen.openStatement("Asha Jewellers");
    expect(await statement.heading()).toContain("9001");
    // never invoiced: the accounts as they stand, from start to close
    expect(await statement.rows()).toEqual([
      ["", "Opening balance", "2.500 Baki", "₹ 1,500.00 Jama"],
      ["", "Closing balance", "2.500 Baki", "₹ 1,500.00 Jama"],
    ]);
    await statement.close();
    expect(session.errors).toEqual([]);
  });

  it("prints the list as chosen, with its totals", async () => {
    const screen = await openDues();
    await screen.choose({
      show: "Owes the shop (Baki)",
      on: "Cash",
      sortBy: "Cash, most owed first",
    });
    await expect.poll(() => ids(screen)).toEqual(["2", "4"]);
    const { pages, html, ...font } = await screen.print();
    expect(font).toEqual({ font: PRINT_FONT, fontsLoaded: true });
    expect(pages).toHaveLength(1);
    expect(pages[0]).toMatch(
      /^varnello\nDues: Owes the shop \(Baki\), on cash, sorted by cash, most owed first\nPrinted /,
    );
    expect(pages[0]).toContain("2 0.000 1.250 ₹ 499.50 ₹ 0.00");
    expect(pages[0]).toMatch(
      /1 2 रवि सोनी 9002 1\.250 Jama ₹ 400\.00 Baki\n2 4 Sita Devi 9004 0\.000 ₹ 99\.50 Baki/,
    );
    expect(html).not.toContain("Statement");
  });
});
