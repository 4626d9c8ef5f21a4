// One invoice of the shop, for tests: two rings for Asha, with her accounts
// before, what she paid and the settlement, every value in its stored form;
// and customers as the form adds them.
import type {
  ChosenCustomer,
  CustomerRecord,
  InvoiceSnapshot,
  NewCustomer,
  PurchaseLine,
} from "./records";

/** A customer as the form hands it to the store, with accounts in the forms it writes. */
export function formCustomer(name: string, p_no: string): NewCustomer {
  return {
    customerDetails: { name, p_no },
    cash: { jama: "10", baki: 0 },
    fine: { jama: 0, baki: "2.5" },
    date: "07/12/2023, 3:04:05 pm",
  };
}

/** The open invoice's customer while none is chosen. */
export const NO_CUSTOMER: ChosenCustomer = {
  id: "",
  customerDetails: {},
  cash: {},
  fine: {},
  invoices: [],
  date: "",
};

export const SAMPLE_CUSTOMER: CustomerRecord = {
  customerDetails: { name: "Asha", p_no: "09876" },
  cash: { jama: 0, baki: "500" },
  fine: { jama: 0, baki: 2 },
  date: "07/12/2023, 3:05:00 pm",
  id: 4,
};

export const SAMPLE_LINE: PurchaseLine = {
  id: 3,
  name: "Ring 22K",
  addedQty: 2,
  wt: 10,
  panni: 0.5,
  net_wt: "9.000",
  tunch: 90,
  fine: "8.100",
  laborRate: 5000,
  laborCharge: "50.000",
};

/** The snapshot Preview takes of the sample invoice, keys in the stored order. */
export function sampleSnapshot(): InvoiceSnapshot {
  return {
    customerDetails: { name: "Asha", p_no: "09876" },
    onDate: "07/12/2023, 3:05:00 pm",
    pFine: { jama: 0, baki: 2 },
    pCash: { jama: 0, baki: "500" },
    purchaces: [SAMPLE_LINE],
    total: { fine: "8.100", amount: "98.600", labor: "50.000" },
    payFine: 12,
    bhaw: 6000,
    payCash: 100,
    remainFine: "-1.900",
    remainCash: "38.600",
    newDate: "15/12/2026, 10:32:33 am",
    nFine: { jama: "1.900", baki: 0 },
    nCash: { jama: 0, baki: 438.6 },
  };
}

/** The keys of a snapshot, in the order the record holds them. */
export const SNAPSHOT_KEYS = [
  "customerDetails",
  "onDate",
  "pFine",
  "pCash",
  "purchaces",
  "total",
  "payFine",
  "bhaw",
  "payCash",
  "remainFine",
  "remainCash",
  "newDate",
  "nFine",
  "nCash",
];
