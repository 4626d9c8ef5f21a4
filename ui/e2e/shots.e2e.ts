import { describe, it } from "vitest";
import { fixtureCsv } from "../fixtures/sheetFiles";
import { CustomersScreen } from "./screens/CustomersScreen";
import { useBrowser } from "./support/browser";

const size =
  process.env.SHOT_SIZE === "big" ? { width: 1280, height: 900 } : { width: 800, height: 560 };
const session = useBrowser(size);
const devanagari =
  "\uFEFFनाम,मोबाइल,नकद जमा,नकद बाकी,फाइन जमा,फाइन बाकी\r\n" +
  'राम लाल सोनी,०९८७६५००००१,"₹ १,२३,४५६.५०",,,१२.३४५ ग्राम\r\n' +
  "सीता देवी,9876500002,,2500,1.5,\r\n" +
  "गोपाल ज्वैलर्स,98765x0003,,,abc,\r\n" +
  "मीरा,9876500002,10,,,\r\n";

describe("shots", () => {
  it.each([
    ["dev", devanagari],
    ["fix", fixtureCsv()],
  ])("%s", async (tag, text) => {
    const customers = new CustomersScreen(session.page);
    await customers.open();
    const dialog = await customers.openImport();
    const p = `/tmp/shot-${process.env.SHOT_SIZE ?? "small"}-${tag}`;
    await session.page.screenshot({ path: `${p}-0.png` });
    await dialog.choose({ name: `${tag}.csv`, buffer: Buffer.from(text) });
    await session.page.screenshot({ path: `${p}-1.png` });
    await dialog.columns();
    await session.page.screenshot({ path: `${p}-2.png` });
    await dialog.checkRows();
    await session.page.screenshot({ path: `${p}-3.png` });
    await session.page.getByLabel("Only the rows with errors").uncheck();
    await session.page.screenshot({ path: `${p}-4.png` });
    await dialog.importRows();
    await session.page.screenshot({ path: `${p}-5.png` });
    const { readStore } = await import("./support/inventory.mjs");
    console.log(JSON.stringify(await readStore(session.page, "Customers")));
  });
});
