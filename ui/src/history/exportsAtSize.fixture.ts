// A few thousand invoices and entries of a shop, made the same every time.
import type { EntryRecord, InvoiceRecord } from "../store/records";
import { sampleSnapshot } from "../../fixtures/sampleInvoice";

const two = (n: number) => String(n).padStart(2, "0");
/** "DD/MM/YYYY, h:mm:ss am" on the n-th day of 2024 (some on one day), at a time of n. */
function dateOf(n: number): string {
  const day = 1 + (n % 28);
  const month = 1 + (Math.floor(n / 28) % 12);
  const hour = 1 + (n % 12);
  return `${two(day)}/${two(month)}/2024, ${hour}:${two(n % 60)}:${two((n * 7) % 60)} ${n % 2 ? "pm" : "am"}`;
}

export function invoicesAtSize(count: number): InvoiceRecord[] {
  return Array.from({ length: count }, (_, i) => {
    const snapshot = sampleSnapshot();
    const date = dateOf(i * 13);
    const invoice = {
      ...snapshot,
      newDate: date,
      customerDetails: {
        ...snapshot.customerDetails,
        name: `Customer ${i % 97}`,
        p_no: `0${9000 + (i % 97)}`,
      },
      total: { ...snapshot.total, fine: (i % 50) / 7, amount: String(i * 3.5) },
      number: i % 5 ? `VA/24-25/${String(i).padStart(4, "0")}` : undefined,
      pFine: { jama: i % 3 ? 0 : `${i % 9}.250`, baki: 0 },
      pCash: { jama: 0, baki: i * 2 },
      nFine: { jama: 0, baki: "1.000" },
      nCash: { jama: i % 4, baki: 0 },
      cancelled: i % 17 ? undefined : { date: dateOf(i * 13 + 1), reason: `reason ${i}` },
    };
    // a fine kept as a number, as an old backup may hold it
    return { Invoice: { invoice, date }, id: i + 1 } as unknown as InvoiceRecord;
  });
}

export function entriesAtSize(count: number): EntryRecord[] {
  return Array.from(
    { length: count },
    (_, i) =>
      ({
        id: i + 1,
        number: `RC/24-25/${String(i + 1).padStart(4, "0")}`,
        customer: 1 + (i % 97),
        customerDetails: { name: `Customer ${i % 97}`, p_no: `0${9000 + (i % 97)}` },
        date: dateOf(i * 31),
        saved: dateOf(i * 31),
        kind: i % 2 ? "cashIn" : "fineOut",
        figures: { cash: i, weight: 0, tunch: 0, fine: 0, bhaw: 0 },
        change: { fine: i % 2 ? "0.000" : "1.500", cash: i % 2 ? `${i}.000` : "0.000" },
        note: "",
        before: { fine: { jama: "1.900", baki: 0 }, cash: { jama: 0, baki: i } },
        after: { fine: { jama: "0.400", baki: 0 }, cash: { jama: 0, baki: 0 } },
        cancelled: i % 23 ? undefined : { date: dateOf(i * 31 + 2), reason: "typed twice" },
      }) as EntryRecord,
  );
}
