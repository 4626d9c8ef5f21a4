import * as XLSX from "@e965/xlsx";
import { describe, expect, it } from "vitest";
import { CustomersScreen } from "./screens/CustomersScreen";
import { DuesScreen } from "./screens/DuesScreen";
import type { Downloaded } from "./screens/exportMenu";
import { HistoryScreen } from "./screens/HistoryScreen";
import { StocksScreen } from "./screens/StocksScreen";
import { useBrowser } from "./support/browser";
import { putRecords } from "./support/inventory.mjs";
import { invoiceRecord, savedInvoice } from "./support/invoices";

const session = useBrowser();

const sita = { name: "सीता देवी", p_no: "09001" };
const asha = { name: "Asha Jewellers", p_no: "9002" };
const invoices = [
  savedInvoice(sita, "07/12/2023, 9:05:00 am", "पायल"),
  savedInvoice(asha, "08/12/2023, 10:00:00 am", "Chain"),
  savedInvoice(sita, "09/12/2023, 8:00:00 pm", "Ring"),
];

async function seed() {
  const customers = new CustomersScreen(session.page);
  await customers.open();
  await putRecords(session.page, "Customers", [
    {
      customerDetails: sita,
      cash: { jama: "1497.000", baki: 0 },
      fine: { jama: 0, baki: 19.589 },
      date: "01/12/2023, 8:00:00 am",
      id: 1,
      invoices: [invoices[0], invoices[2]],
    },
    {
      customerDetails: asha,
      cash: { jama: 0, baki: "25000.5" },
      fine: { jama: "1.5", baki: 0 },
      date: "02/12/2023, 8:00:00 am",
      id: 2,
      invoices: [invoices[1]],
    },
  ]);
  await putRecords(
    session.page,
    "Invoices",
    invoices.map((entry, i) => invoiceRecord(entry, i + 1)),
  );
  await putRecords(session.page, "Stocks", [
    { itemName: "पायल 22K", itemQty: 12, id: 1 },
    { itemName: "Ring", itemQty: "2.5", id: 2 },
  ]);
  return customers;
}

/** A download read back with the library the page writes it with: each row's cells as values. */
function readBack(file: Downloaded): unknown[][] {
  const book = file.name.endsWith(".csv")
    ? XLSX.read(file.bytes.toString("utf8"), { type: "string", raw: true })
    : XLSX.read(file.bytes, { cellDates: true });
  return XLSX.utils.sheet_to_json<unknown[]>(book.Sheets[book.SheetNames[0]], {
    header: 1,
    defval: "",
  });
}

const rupees = (value: unknown) =>
  `₹ ${Number(value).toLocaleString("en-IN", { minimumFractionDigits: 2, maximumFractionDigits: 2 })}`;
const weight = (value: unknown) => Number(value).toFixed(3);
/** An amount and its side in two cells, as the screens write them in one. */
const position = (amount: string, side: unknown) => (side ? `${amount} ${String(side)}` : amount);

/**
 * A date-time cell as the screens write it ("07/12/2023, 9:05:00 am"): the
 * workbook's date to the nearest second (it keeps a fraction of a day), the
 * CSV's text as it is.
 */
function dateTime(value: unknown): string {
  if (!(value instanceof Date)) return String(value);
  const at = new Date(Math.round(value.getTime() / 1000) * 1000);
  const two = (n: number) => String(n).padStart(2, "0");
  const hours = at.getUTCHours();
  return (
    `${two(at.getUTCDate())}/${two(at.getUTCMonth() + 1)}/${at.getUTCFullYear()}, ` +
    `${hours % 12 || 12}:${two(at.getUTCMinutes())}:${two(at.getUTCSeconds())} ${hours < 12 ? "am" : "pm"}`
  );
}

/** Both downloads of an export, read back, each without its header row. */
async function bothFormats(
  download: (format: "xlsx" | "csv") => Promise<Downloaded>,
  fileName: RegExp,
): Promise<{ headers: unknown[]; rows: unknown[][] }[]> {
  const read = [];
  for (const format of ["xlsx", "csv"] as const) {
    const file = await download(format);
    expect(file.name).toMatch(new RegExp(`${fileName.source} \\d{4}-\\d{2}-\\d{2}\\.${format}$`));
    const [headers, ...rows] = readBack(file);
    read.push({ headers: headers.map((h) => String(h).replace(/^\uFEFF/, "")), rows });
  }
  return read;
}

describe("exports, read back with the library that wrote them, equal the screen", () => {
  it("the stock register", async () => {
    await seed();
    const stocks = new StocksScreen(session.page);
    await stocks.open();
    await expect.poll(async () => (await stocks.rows()).length).toBe(2);
    const screen = await stocks.rows();
    for (const { headers, rows } of await bothFormats((f) => stocks.exportRegister(f), /Stocks/)) {
      expect(headers).toEqual(["S.NO.", "Item Name", "Item Qty."]);
      expect(rows.map(([n, name, qty]) => [String(n), name, String(Number(qty))])).toEqual(screen);
    }
    expect(session.errors).toEqual([]);
  });

  it("the dues list, as narrowed", async () => {
    await seed();
    const dues = new DuesScreen(session.page);
    await dues.open();
    await dues.choose({ show: "Owes the shop (Baki)", on: "Cash" });
    await expect.poll(async () => (await dues.rows()).length).toBe(1);
    const screen = await dues.rows();
    expect(screen[0][2]).toBe("Asha Jewellers");
    for (const { headers, rows } of await bothFormats((f) => dues.exportList(f), /Dues/)) {
      expect(headers).toEqual([
        "#",
        "Cust. ID",
        "Name",
        "Phone Number",
        "Fine",
        "Fine side",
        "Cash",
        "Cash side",
      ]);
      expect(
        rows.map(([n, id, name, phone, fine, fineSide, cash, cashSide]) => [
          String(n),
          String(id),
          name,
          phone,
          position(weight(fine), fineSide),
          position(rupees(cash), cashSide),
        ]),
      ).toEqual(screen);
    }
  });

  it("a customer's statement, its adjustments with their words", async () => {
    await seed();
    const dues = new DuesScreen(session.page);
    await dues.open();
    const statement = await dues.openStatement("सीता देवी");
    const screen = await statement.rows();
    expect(screen.map((row) => row[1])).toContain("Adjusted: fine 7.244 Jama, cash ₹ 3.00 Jama");
    for (const { rows } of await bothFormats((f) => statement.export(f), /Statement सीता देवी/)) {
      expect(
        rows.map((row) => {
          const [entry, n, date, lines, net, fine, amount, labour, payFine, bhaw, payCash] = row;
          const balances = [position(weight(row[11]), row[12]), position(rupees(row[13]), row[14])];
          if (entry !== "Invoice") return ["", entry, ...balances];
          return [
            String(n),
            dateTime(date),
            String(lines),
            weight(net),
            weight(fine),
            rupees(amount),
            rupees(labour),
            weight(payFine),
            String(Number(bhaw)),
            rupees(payCash),
            ...balances,
          ];
        }),
      ).toEqual(screen);
    }
    expect(session.errors).toEqual([]);
  });

  it("the day book and the sales register of the history", async () => {
    await seed();
    const history = new HistoryScreen(session.page);
    await history.open();
    await expect.poll(async () => (await history.rows()).length).toBe(3);
    const screen = await history.rows();
    for (const { headers, rows } of await bothFormats(
      (f) => history.export("Day book", f),
      /Day book/,
    )) {
      expect(headers.slice(0, 4)).toEqual([
        "S. No.",
        "Customer Name",
        "Phone Number",
        "Date / Time",
      ]);
      expect(
        rows.map(([n, name, phone, date]) => [String(n), name, phone, dateTime(date)]),
      ).toEqual(screen);
    }
    // the register runs the other way, the first saved first
    for (const { rows } of await bothFormats(
      (f) => history.export("Sales register", f),
      /Sales register/,
    ))
      expect(rows.map((row) => [row[2], row[3], dateTime(row[4])])).toEqual(
        [...screen].reverse().map((row) => row.slice(1)),
      );
  });
});
