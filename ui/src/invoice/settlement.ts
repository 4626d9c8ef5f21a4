// Settling an invoice against the customer's fine and cash accounts. Which
// rule applies depends only on whether the fine paid and the rate are 0.
// Binary floating point on the unrounded values, in the order written here;
// only the splits and the remaining amounts round.
import { splitAsCredit } from "../store/accountChanges";
import type { Balance, InvoiceTotals } from "../store/records";
import {
  dateTimeText,
  readDecimal,
  round3,
  toFixed3,
  type DateTimeText,
  type Fixed3Text,
} from "../lib/values";

export interface SettlementInputs {
  /** The customer's fine account before this invoice, as held. */
  pFine: Partial<Balance>;
  /** The customer's cash account before this invoice, as held. */
  pCash: Partial<Balance>;
  total: InvoiceTotals;
  /** Fine metal paid now. */
  payFine: number;
  /** Rupees per 1000 units of fine. */
  bhaw: number;
  /** Cash paid now. */
  payCash: number;
}

export interface Settlement {
  nFine: Balance;
  nCash: Balance;
  remainFine: Fixed3Text;
  remainCash: Fixed3Text;
  newDate: DateTimeText;
}

/** `jama` − `baki`: above 0 the shop holds that much for the customer. */
export function netPosition(balance: Partial<Balance>): number {
  return readDecimal(balance.jama) - readDecimal(balance.baki);
}

const ZERO: Balance = { jama: 0, baki: 0 };

// In both splits, an amount of exactly 0 gives 0 and 0, and so does one that is
// no number at all: a previous account that gave none (no customer chosen, or a
// side missing from the record).

/** An amount owed as an account: a debt is kept as text, a credit as a number. */
function splitAsDebt(v: number): Balance {
  if (v > 0) return { jama: 0, baki: toFixed3(v) };
  if (v < 0) return { jama: round3(-v), baki: 0 };
  return { ...ZERO };
}

/** A remaining amount as shown: 0.000 when the accounts gave no number. */
function remaining(value: number): Fixed3Text {
  return toFixed3(Number.isNaN(value) ? 0 : value);
}

/**
 * The customer's new fine and cash accounts, the fine and cash still to be
 * settled, and the time of this settlement. Each run starts afresh.
 */
export function settle(inputs: SettlementInputs, now: Date | number = new Date()): Settlement {
  const { pFine, pCash, payFine, bhaw, payCash } = inputs;
  const fine = readDecimal(inputs.total.fine);
  const amount = readDecimal(inputs.total.amount);
  const labor = readDecimal(inputs.total.labor);
  const PF = netPosition(pFine);
  const PC = netPosition(pCash);

  let nFine = { ...ZERO };
  let nCash = { ...ZERO };
  let remainFine = 0;
  let remainCash = 0;

  if (payFine !== 0 && bhaw === 0) {
    // fine against fine; the labour is charged in cash
    const v = payFine - fine + PF;
    nFine = splitAsCredit(v);
    if (v < 0) remainFine = round3(-v);
    nCash = splitAsCredit(readDecimal(pCash.jama) + payCash - (readDecimal(pCash.baki) + labor));
  } else if (payFine === 0 && bhaw !== 0) {
    // everything in cash: the previous fine is turned into cash at the rate
    const worth = (PF * bhaw) / 1000;
    nCash = splitAsCredit(payCash - amount + worth + PC);
  } else if (payFine !== 0 && bhaw !== 0) {
    // the fine left over, either way, is turned into cash with the labour
    remainFine = fine - payFine - PF;
    remainCash = (remainFine * bhaw) / 1000 + labor;
    nCash = splitAsCredit(payCash - remainCash + PC);
  } else {
    // nothing turned: the invoice adds to what is owed on each account
    nFine = splitAsDebt(readDecimal(pFine.baki) - readDecimal(pFine.jama) + fine);
    nCash = splitAsDebt(readDecimal(pCash.baki) + amount - (readDecimal(pCash.jama) + payCash));
  }

  return {
    nFine,
    nCash,
    remainFine: remaining(remainFine),
    remainCash: remaining(remainCash),
    newDate: dateTimeText(now),
  };
}
