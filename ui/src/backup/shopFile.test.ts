import { describe, expect, it } from "vitest";
import type { ShopStoreName, StoreName } from "../store/records";
import {
  PieceSender,
  ShopFileError,
  ShopFileReader,
  headerLine,
  textLines,
  writeShopFile,
  type ShopHeader,
  type StoreReader,
} from "./shopFile";

const stocks = [
  { itemName: "Ring", itemQty: 4, id: 1 },
  { itemName: "पायल ₹ 𝄞", itemQty: "3", id: 2 },
];
const customers = [
  {
    customerDetails: { name: "Asha", p_no: "0987" },
    cash: { jama: "125.000", baki: 0 },
    fine: { jama: "", baki: 12.5 },
    date: "07/12/2023, 3:04:05 pm",
    id: 1,
    invoices: [{ invoice: { payFine: 0, remainFine: "-1.250" }, date: "x" }],
  },
  { id: 3, customerDetails: { name: "Ravi", p_no: "9000" }, odd: [null, true, -0.5, 1e21] },
];
const shop: Record<StoreName, object[]> = { Stocks: stocks, Customers: customers, Invoices: [] };

const header = (counts = { Stocks: 2, Customers: 2, Invoices: 0 }): ShopHeader => ({
  format: "varnello-shop",
  version: 1,
  program: "1.0.2",
  made: "2026-12-16T06:30:00.000Z",
  counts,
  settings: { name: "Asha Jewellers" },
});

/** Reads each store `size` records at a time, taking the size each part asks for. */
function reader(
  stores: Partial<Record<ShopStoreName, object[]>>,
  sizes: number[] = [],
): StoreReader {
  return async function* (store, size) {
    const records = stores[store] ?? [];
    for (let at = 0; at < records.length;) {
      const asked = yield records.slice(at, at + size);
      at += size;
      sizes.push(asked ?? 0);
      if (asked) size = asked;
    }
  };
}

async function fileText(
  stores: Partial<Record<ShopStoreName, object[]>> = shop,
  counts = header(),
): Promise<string> {
  let text = "";
  await writeShopFile(counts, reader(stores), async (piece) => {
    text += piece;
  });
  return text;
}

/** The text in pieces of `size` characters, cut anywhere. */
async function* cut(text: string, size: number) {
  for (let at = 0; at < text.length; at += size) yield text.slice(at, at + size);
}

async function readShop(text: string, size = 7, partChars = 1) {
  const file = new ShopFileReader(cut(text, size), "varnello-x.json.gz", partChars);
  const head = await file.readHeader();
  const read: Partial<Record<ShopStoreName, object[]>> = {
    Stocks: [],
    Customers: [],
    Invoices: [],
  };
  const firsts: number[] = [];
  for await (const part of file.parts()) {
    const list = (read[part.store] ??= []);
    expect(part.first).toBe(list.length + 1);
    firsts.push(part.first);
    list.push(...part.records);
  }
  return { head, read, firsts };
}

describe("the whole-shop file", () => {
  it("holds the header, then each store's records a line each, in the order given", async () => {
    const text = await fileText();
    expect(text).toBe(
      '{"format":"varnello-shop","version":1,"program":"1.0.2","made":"2026-12-16T06:30:00.000Z",' +
        '"counts":{"Stocks":2,"Customers":2,"Invoices":0},"settings":{"name":"Asha Jewellers"},\n' +
        '"Stocks":[\n' +
        `${JSON.stringify(stocks[0])},\n${JSON.stringify(stocks[1])}\n` +
        "],\n" +
        '"Customers":[\n' +
        `${JSON.stringify(customers[0])},\n${JSON.stringify(customers[1])}\n` +
        "],\n" +
        '"Invoices":[\n' +
        "]}\n",
    );
    // as JSON, it is the header with the three lists
    expect(JSON.parse(text)).toEqual({ ...header(), ...shop });
  });

  it("gives each store's list exactly as that store's own backup file, to be cut out", async () => {
    const lines = (await fileText()).split("\n");
    const from = lines.indexOf('"Customers":[');
    const list = `[${lines.slice(from + 1, lines.indexOf("],", from)).join("")}]`;
    // a store's own file is JSON.stringify of its list (backupJobs.test.ts)
    expect(list).toBe(JSON.stringify(customers));
  });

  it("sizes each part by the records seen, and refuses a store read short of its count", async () => {
    const many = Array.from({ length: 120 }, (_, id) => ({ itemName: "x".repeat(40_000), id }));
    const sizes: number[] = [];
    await writeShopFile(
      header({ Stocks: 120, Customers: 0, Invoices: 0 }),
      reader({ Stocks: many, Customers: [], Invoices: [] }, sizes),
      async () => {},
    );
    // about a quarter of a megabyte of 40 kB records
    expect(sizes[0]).toBe(7);
    await expect(fileText(shop, header({ Stocks: 3, Customers: 2, Invoices: 0 }))).rejects.toThrow(
      "Stocks held 3 records when the backup began, but 2 were read",
    );
  });

  it.each([1, 7, 100, 100_000])(
    "reads back every record as written, its values and their order kept, from pieces of %i",
    async (size) => {
      const text = await fileText();
      const { head, read } = await readShop(text, size);
      expect(head).toEqual(header());
      expect(read).toEqual(shop);
      expect(JSON.stringify(read.Customers)).toBe(JSON.stringify(customers));
    },
  );

  it("hands on the records a part once its text is large enough, at the end of a piece", async () => {
    const many = Array.from({ length: 30 }, (_, id) => ({ Invoice: { date: "x" }, id }));
    const text = await fileText(
      { Stocks: [], Customers: [], Invoices: many },
      header({ Stocks: 0, Customers: 0, Invoices: 30 }),
    );
    const { read, firsts } = await readShop(text, 400);
    expect(read.Invoices).toEqual(many);
    expect(firsts.length).toBeGreaterThan(2);
    // pieces of 400 characters, parts of at least 1,000
    const parts = await readShop(text, 400, 1_000);
    expect(parts.read.Invoices).toEqual(many);
    expect(parts.firsts.length).toBeLessThan(firsts.length);
  });

  it("lets its source go once read, whether to its end or not", async () => {
    const text = await fileText();
    let closed = 0;
    async function* source(from: string) {
      try {
        yield* cut(from, 50);
      } finally {
        closed++;
      }
    }
    const whole = new ShopFileReader(source(text), "a");
    await whole.readHeader();
    for await (const part of whole.parts()) expect(part.records.length).toBeGreaterThan(0);
    expect(closed).toBe(1);

    const damaged = new ShopFileReader(source(text.replace('"id":3', '"id":null')), "b");
    await damaged.readHeader();
    await expect(async () => {
      for await (const part of damaged.parts()) expect(part).toBeDefined();
    }).rejects.toThrow(/id null/);
    expect(closed).toBe(2);

    // a restore that stops taking parts lets the source go too
    const stopped = new ShopFileReader(source(text), "c");
    await stopped.readHeader();
    const parts = stopped.parts();
    await parts.next();
    await parts.return(undefined);
    expect(closed).toBe(3);
  });

  it("cuts text into lines wherever its pieces end", async () => {
    const lines = async (pieces: string[]) => {
      const all: string[] = [];
      for await (const some of textLines(cut(pieces.join(""), 3))) all.push(...some);
      return all;
    };
    expect(await lines(["ab\r\ncd", "\n\nef"])).toEqual(["ab", "cd", "", "ef"]);
    expect(await lines(["a\n"])).toEqual(["a"]);
    expect(await lines([])).toEqual([]);
  });

  const good = headerLine(header({ Stocks: 1, Customers: 0, Invoices: 0 }));
  const rest =
    '"Stocks":[\n{"itemName":"Ring","itemQty":4,"id":1}\n],\n"Customers":[\n],\n"Invoices":[\n]}\n';
  it.each<[string, string, RegExp]>([
    ["an empty file", "", /at line 1, the file is empty/],
    ["plain JSON", '[{"id":1}]\n', /at line 1, there is no varnello shop header/],
    ["another format", '{"format":"other","version":1},\n', /no varnello shop header/],
    [
      "a later version",
      good.replace('"version":1', '"version":2') + rest,
      /is in format version 2, which this program cannot read/,
    ],
    ["a header without counts", '{"format":"varnello-shop","version":1,\n', /no count of Stocks/],
    [
      "stores out of order",
      good + rest.replace('"Stocks"', '"Invoices"'),
      /line 2, "Stocks":\[ was/,
    ],
    ["a file cut short", good + rest.slice(0, rest.indexOf("]")), /the file ends inside Stocks/],
    [
      "a file cut inside a line",
      good + rest.slice(0, 30),
      /at line 3, the record 1 .* not valid JSON/,
    ],
    [
      "a comma after the last record",
      good + rest.replace('"id":1}', '"id":1},'),
      /at line 4, a record was expected after the comma/,
    ],
    [
      "a missing comma",
      good.replace('"Stocks":1', '"Stocks":2') + rest.replace('"id":1}', '"id":1}\n{"id":2}'),
      /at line 4, \], was expected after the last record/,
    ],
    [
      "a record that is not JSON",
      good + rest.replace('"id":1}', '"id":1'),
      /at line 3, the record 1 of Stocks in the file varnello-x\.json\.gz is not valid JSON/,
    ],
    [
      "a record whose id is no key",
      good + rest.replace('"id":1', '"id":null'),
      /^The record 1 of Stocks in the file .* has the id null, .* so the shop cannot be restored/,
    ],
    [
      "a customer without a phone",
      good.replace('"Stocks":1,"Customers":0', '"Stocks":0,"Customers":1') +
        '"Stocks":[\n],\n"Customers":[\n{"id":1}\n],\n"Invoices":[\n]}\n',
      /does not hold Customers records: the record 1 of Customers .* has no customerDetails/,
    ],
    [
      "more records than counted",
      good.replace('"Stocks":1', '"Stocks":0') + rest,
      /its header counts 0 records of Stocks, but it holds 1/,
    ],
    ["text after the end", `${good}${rest}{}\n`, /nothing was expected after the last list/],
  ])("refuses %s, naming the line or the record", async (_case, text, why) => {
    const read = readShop(text, 5);
    await expect(read).rejects.toThrow(ShopFileError);
    await expect(read).rejects.toThrow(why);
  });
});

describe("sending the text in pieces", () => {
  async function sendAll(texts: string[], pieceChars: number, inFlight = 2) {
    const pieces: string[] = [];
    let busy = 0;
    let most = 0;
    const sender = new PieceSender(
      async (piece) => {
        most = Math.max(most, ++busy);
        await new Promise((resolve) => setTimeout(resolve, 1));
        pieces.push(piece);
        busy--;
      },
      inFlight,
      pieceChars,
    );
    for (const text of texts) await sender.write(text);
    await sender.close();
    return { pieces, most };
  }

  it("sends pieces of at most the size, in order, never inside a character, a few at a time", async () => {
    // 11 UTF-16 units a time round: the writes end between characters
    const text = "ab𝄞cd𝄞𝄞e".repeat(50);
    const { pieces, most } = await sendAll(
      [text.slice(0, 6), text.slice(6, 297), text.slice(297)],
      5,
    );
    expect(pieces.join("")).toBe(text);
    expect(Math.max(...pieces.map((piece) => piece.length))).toBeLessThanOrEqual(5);
    for (const piece of pieces) expect(piece).toBe(Buffer.from(piece, "utf8").toString("utf8"));
    expect(most).toBe(2);
  });

  it("stops at the first piece that could not be sent", async () => {
    let sent = 0;
    const sender = new PieceSender(
      async () => {
        if (++sent === 2) throw new Error("the disk is full");
      },
      2,
      4,
    );
    const writing = (async () => {
      for (let i = 0; i < 20; i++) await sender.write("abcd");
      await sender.close();
    })();
    await expect(writing).rejects.toThrow("the disk is full");
    expect(sent).toBeLessThan(6);
  });
});
