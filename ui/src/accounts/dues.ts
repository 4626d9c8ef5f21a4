// The dues list: every customer's net fine and cash positions, narrowed to
// those who owe the shop, those the shop owes, or those settled, on one
// account or on either; sorted by either amount; and totalled over the
// customers it shows. A customer owes the shop what an account's position
// is below 0 (its "Baki") and the shop owes what it is above 0 ("Jama").
import type { CustomerSummary } from "../store/records";
import { customerMatches, customerQuery, type CustomerQuery } from "../lib/finding";
import { round3 } from "../lib/values";
import { netPosition, sideOf, type Side } from "../lib/positions";

export interface Due {
  customer: CustomerSummary;
  fine: number;
  cash: number;
  /** The positions as shown, in three decimals: customers shown alike sort alike. */
  shown: { fine: number; cash: number };
}

/** Who to show: "owes" the shop (Baki), is "owed" by it (Jama), "settled", or "all". */
export type Standing = "all" | "owes" | "owed" | "settled";
/** On which account the standing is read. */
export type OnAccount = "fine" | "cash" | "either" | "both";
export type DuesOrder = "id" | "fineBaki" | "fineJama" | "cashBaki" | "cashJama";

export interface DuesChoice {
  standing: Standing;
  on: OnAccount;
  order: DuesOrder;
  query: CustomerQuery;
}

export const EVERY_DUE: DuesChoice = {
  standing: "all",
  on: "either",
  order: "id",
  query: customerQuery(""),
};

const SIDE: Record<Exclude<Standing, "all">, Side> = {
  owes: "Baki",
  owed: "Jama",
  settled: "settled",
};

// Positions are worked out once per summary, and again only when a write
// replaces the summary.
const worked = new WeakMap<CustomerSummary, Due>();

export function dueOf(customer: CustomerSummary): Due {
  let due = worked.get(customer);
  if (!due) {
    const fine = netPosition(customer.fine);
    const cash = netPosition(customer.cash);
    due = { customer, fine, cash, shown: { fine: round3(fine), cash: round3(cash) } };
    worked.set(customer, due);
  }
  return due;
}

function stands(due: Due, standing: Standing, on: OnAccount): boolean {
  if (standing === "all") return true;
  const side = SIDE[standing];
  const fine = sideOf(due.fine) === side;
  const cash = sideOf(due.cash) === side;
  if (on === "fine") return fine;
  if (on === "cash") return cash;
  return on === "either" ? fine || cash : fine && cash;
}

/**
 * Orders by one account's position, lowest first (most owed, "Baki" first)
 * or highest first ("Jama" first); a position that is no number goes last.
 */
function byPosition(account: "fine" | "cash", lowestFirst: boolean) {
  return (a: Due, b: Due): number => {
    const [x, y] = [a.shown[account], b.shown[account]];
    if (Number.isNaN(x) || Number.isNaN(y))
      return Number(Number.isNaN(x)) - Number(Number.isNaN(y));
    return lowestFirst ? x - y : y - x;
  };
}

const ORDERS: Record<Exclude<DuesOrder, "id">, (a: Due, b: Due) => number> = {
  fineBaki: byPosition("fine", true),
  fineJama: byPosition("fine", false),
  cashBaki: byPosition("cash", true),
  cashJama: byPosition("cash", false),
};

/** The customers the choice shows, in its order; customers of the same amount in key order. */
export function duesList(customers: readonly CustomerSummary[], choice: DuesChoice): Due[] {
  const { standing, on, order, query } = choice;
  const shown = customers
    .filter((customer) => customerMatches(customer.customerDetails, query))
    .map(dueOf)
    .filter((due) => stands(due, standing, on));
  return order === "id" ? shown : shown.sort(ORDERS[order]);
}

export interface DuesTotals {
  customers: number;
  /** What the customers shown owe the shop, in fine and in cash. */
  fineReceivable: number;
  cashReceivable: number;
  /** What the shop owes them. */
  finePayable: number;
  cashPayable: number;
}

/** The totals over the customers shown; a position that shows as settled adds nothing. */
export function duesTotals(dues: readonly Due[]): DuesTotals {
  const totals = {
    customers: dues.length,
    fineReceivable: 0,
    cashReceivable: 0,
    finePayable: 0,
    cashPayable: 0,
  };
  for (const { fine, cash } of dues) {
    const fineSide = sideOf(fine);
    if (fineSide === "Baki") totals.fineReceivable -= fine;
    else if (fineSide === "Jama") totals.finePayable += fine;
    const cashSide = sideOf(cash);
    if (cashSide === "Baki") totals.cashReceivable -= cash;
    else if (cashSide === "Jama") totals.cashPayable += cash;
  }
  return totals;
}
