// A busy shop after a few years, made in the page and written straight into
// its stores, with every invoice embedded in its customer's record as Save
// writes it: `customers` customers, `invoices` invoices over two years, one
// in `bigEvery` of them (2,000 of 100,000 by default) for the first
// customer. Each customer's invoices carry its accounts on from one to the
// next, as settlements do; one customer in ten was edited between two of
// its invoices, so its statement has an "Adjusted" row.
import { addInventoryHelpers } from "../../../ui/e2e/support/inventory.mjs";

/** Fills the page's empty stores; gives the average size of an invoice entry, in JSON characters. */
export async function seedLedger(page, { customers = 10_000, invoices = 100_000, bigEvery = 50 }) {
  await addInventoryHelpers(page);
  return page.evaluate(makeLedger, { customers, invoices, bigEvery });
}

/** Runs in the page: the helpers of inventoryInPage.js are there. */
async function makeLedger({ customers, invoices, bigEvery }) {
  const NAMES = ["Asha Jewellers", "रवि कुमार सोनी", "Meena Devi", "Lakshmi Gold House", "सीता देवी"];
  const ITEMS = ["Ring 22K", "पायल", "Chain", "Kada", "Jhumka", "Mangalsutra"];
  const fixed3 = (value) => (Math.round(value * 1000) / 1000).toFixed(3);
  const two = (n) => String(n).padStart(2, "0");
  const dateText = (at) => {
    const hour = at.getHours() % 12 || 12;
    const half = at.getHours() < 12 ? "am" : "pm";
    return `${two(at.getDate())}/${two(at.getMonth() + 1)}/${at.getFullYear()}, ${hour}:${two(at.getMinutes())}:${two(at.getSeconds())} ${half}`;
  };
  const start = new Date(2024, 0, 1, 9, 0, 0).getTime();
  const span = 730 * 24 * 3_600_000;

  // every customer's record, its accounts as they stand after its last invoice
  const records = Array.from({ length: customers }, (_, i) => ({
    customerDetails: {
      name: `${NAMES[i % NAMES.length]} ${i + 1}`,
      p_no: String(9_000_000_000 + i),
    },
    cash: { jama: 0, baki: i % 3 ? "1500" : 0 },
    fine: { jama: i % 4 ? 0 : "2.500", baki: 0 },
    date: "01/01/2024, 9:00:00 am",
    id: i + 1,
  }));
  const position = (balance) => Number(balance.jama || 0) - Number(balance.baki || 0);

  let sample = 0;
  const batch = [];
  const flush = () =>
    globalThis.withInventory((db) => globalThis.putRecords(db, "Invoices", batch.splice(0)));
  for (let n = 0; n < invoices; n++) {
    const owner = n % bigEvery === 0 ? 0 : 1 + ((n * 7919) % (customers - 1));
    const customer = records[owner];
    const entries = (customer.invoices ??= []);
    // an edit of the accounts between two invoices, once for one customer in ten
    if (entries.length === 3 && owner % 10 === 5) customer.cash = { jama: "100", baki: 0 };
    const lines = Array.from({ length: 1 + (n % 4) }, (_, k) => {
      const wt = 5 + ((n + k) % 20);
      const net = wt - 0.5 * (1 + (k % 3));
      return {
        id: 1 + ((n + k) % 1000),
        name: `${ITEMS[(n + k) % ITEMS.length]} ${1 + ((n + k) % 1000)}`,
        addedQty: 1 + (k % 3),
        wt,
        panni: 0.5,
        net_wt: fixed3(net),
        tunch: 91.6,
        fine: fixed3((net * 91.6) / 100),
        laborRate: 300,
        laborCharge: fixed3((wt * 300) / 1000),
      };
    });
    const fine = lines.reduce((sum, line) => sum + Number(line.fine), 0);
    const labor = lines.reduce((sum, line) => sum + Number(line.laborCharge), 0);
    const date = dateText(new Date(start + Math.floor((n / invoices) * span)));
    // paid in cash at the day's rate (case 2 of the settlement)
    const bhaw = 6000 + (n % 500);
    const amount = (fine * bhaw) / 1000 + labor;
    const payCash = Math.round(amount * (0.5 + (n % 7) / 10));
    const pFine = customer.fine;
    const pCash = customer.cash;
    const v = payCash - amount + (position(pFine) * bhaw) / 1000 + position(pCash);
    const nCash = v > 0 ? { jama: fixed3(v), baki: 0 } : { jama: 0, baki: Number(fixed3(-v)) };
    const invoice = {
      customerDetails: customer.customerDetails,
      onDate: customer.date,
      pFine,
      pCash,
      purchaces: lines,
      total: { fine: fixed3(fine), amount: fixed3(amount), labor: fixed3(labor) },
      payFine: 0,
      bhaw,
      payCash,
      remainFine: "0.000",
      remainCash: "0.000",
      newDate: date,
      nFine: { jama: 0, baki: 0 },
      nCash,
    };
    const entry = { invoice, date };
    entries.push(entry);
    customer.fine = invoice.nFine;
    customer.cash = nCash;
    customer.date = date;
    batch.push({ Invoice: entry, id: n + 1 });
    if (n < 100) sample += JSON.stringify(entry).length;
    if (batch.length === 5_000) await flush();
  }
  await flush();
  for (let i = 0; i < customers; i += 200)
    await globalThis.withInventory((db) =>
      globalThis.putRecords(db, "Customers", records.slice(i, i + 200)),
    );
  return sample / Math.min(invoices, 100);
}
