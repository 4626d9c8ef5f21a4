// The shop's one database. Screens read it through the live lists below and
// write it only through the store operations (customers.ts, stocks.ts,
// invoices.ts, restore.ts). Each operation is one transaction; Save's writes
// to "Customers" and "Invoices" are one transaction together.
import { Dexie, type EntityTable } from "dexie";
import { LiveList } from "./liveList";
import type { CustomerRecord, InvoiceRecord, StockItem } from "./records";

export const DATABASE_NAME = "Inventory";

export class InventoryDatabase extends Dexie {
  Customers!: EntityTable<CustomerRecord, "id">;
  Stocks!: EntityTable<StockItem, "id">;
  Invoices!: EntityTable<InvoiceRecord, "id">;

  constructor() {
    // The query cache is off: with it, a write that the unique phone index
    // refuses first shows a wrong live list and then throws an uncaught error,
    // and adds slow down as the stores grow.
    super(DATABASE_NAME, { cache: "disabled" });
    // IndexedDB records Dexie's version 1 as database version 10; shops'
    // existing databases are at that version, so it must never change.
    this.version(1).stores({
      Customers: "++id,&customerDetails.p_no",
      Stocks: "++id",
      Invoices: "++id",
    });
  }
}

export const db = new InventoryDatabase();

/** The live lists of the stores, kept for as long as the page lives. */
export const liveCustomers = new LiveList(db.Customers);
export const liveStocks = new LiveList(db.Stocks);
/** The history lists the newest first, so the last invoices stand in until all are read. */
export const liveInvoices = new LiveList(db.Invoices, { from: "end", length: 200 });
