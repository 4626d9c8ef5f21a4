import { describe, expect, it } from "vitest";
import { localTimeText, recordsText, restoredText, sizeText } from "./shopTexts";

describe("what the whole-shop section says", () => {
  it.each([
    [{ Stocks: 1, Customers: 0, Invoices: 2 }, "1 stock item, 0 customers and 2 invoices"],
    [
      { Stocks: 1000, Customers: 1, Invoices: 100000 },
      "1,000 stock items, 1 customer and 1,00,000 invoices",
    ],
  ])("counts %j as %s", (counts, text) => {
    expect(recordsText(counts)).toBe(text);
  });

  it.each([
    [0, "0 bytes"],
    [999, "999 bytes"],
    [1000, "1.0 kB"],
    [12_345, "12 kB"],
    [9_960_000, "10.0 MB"],
    [234_000_000, "234 MB"],
    [1_234_000_000, "1.2 GB"],
    [5_000_000_000_000, "5000 GB"],
  ])("gives %i bytes as %s", (bytes, text) => {
    expect(sizeText(bytes)).toBe(text);
  });

  it("writes the host's local times as the shop does, and leaves other text as it is", () => {
    expect(localTimeText("2026-12-16T14:30:05")).toBe("16/12/2026, 2:30:05 pm");
    expect(localTimeText("yesterday")).toBe("yesterday");
  });

  it("names the backup restored from and the one made before", () => {
    const counts = { Stocks: 2, Customers: 3, Invoices: 1 };
    const before = { name: "varnello-2026-12-16-143005.json.gz" } as never;
    expect(restoredText("varnello-a.json.gz", "replace", counts, before)).toBe(
      "The whole shop is now the backup varnello-a.json.gz: 2 stock items, 3 customers and 1 invoice. " +
        "The shop as it was before is kept in the backup varnello-2026-12-16-143005.json.gz.",
    );
    expect(restoredText("x.json.gz", "merge", counts, undefined)).toBe(
      "The backup x.json.gz is merged into the shop: 2 stock items, 3 customers and 1 invoice put under their ids.",
    );
    const books = { ...counts, Entries: 1, logAdded: 1_200 };
    expect(restoredText("x.json.gz", "merge", books, undefined)).toBe(
      "The backup x.json.gz is merged into the shop: 2 stock items, 3 customers and 1 invoice put under their ids. " +
        "Receipts and payments without a sale: 1 entry. " +
        "The edit log keeps all it had and takes the backup's 1,200 entries it lacked.",
    );
  });

  it("says whether a replace brought the shop's settings back", () => {
    const counts = { Stocks: 0, Customers: 1, Invoices: 0 };
    const before = { name: "b.json.gz" } as never;
    expect(
      restoredText("a.json.gz", "replace", counts, before, { ok: true, value: undefined }),
    ).toBe(
      "The whole shop is now the backup a.json.gz: 0 stock items, 1 customer and 0 invoices. " +
        "The shop's settings are the backup's. The shop as it was before is kept in the backup b.json.gz.",
    );
    expect(
      restoredText("a.json.gz", "replace", counts, undefined, { ok: false, reason: "disk full" }),
    ).toBe(
      "The whole shop is now the backup a.json.gz: 0 stock items, 1 customer and 0 invoices. " +
        "The shop's settings could not be written (disk full) and are as they were.",
    );
  });
});
