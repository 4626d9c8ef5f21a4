// How entries and cancellings move a customer's accounts. Positions are
// net (jama − baki, above 0 in the customer's favour); a moved account is
// written as the settlement writes one, a credit as fixed3 text and a debt
// as a read-back number, and the amounts moved are three-decimal figures,
// so a position moved and moved back comes out where it was.
import type { Accounts, Balance, EntryFigures, EntryKind } from "./records";
import { readDecimal, round3, toFixed3, type Fixed3Text } from "../lib/values";

/** A net position as an account: a credit is kept as text, a debt as a number. */
export function splitAsCredit(v: number): Balance {
  if (v > 0) return { jama: toFixed3(v), baki: 0 };
  if (v < 0) return { jama: 0, baki: round3(-v) };
  return { jama: 0, baki: 0 };
}

/** `jama` − `baki` of a stored account; an absent side counts 0. */
export function positionOf(balance: Partial<Balance> | undefined): number {
  return readDecimal(balance?.jama ?? 0) - readDecimal(balance?.baki ?? 0);
}

/** What the fine and cash positions move by, in the customer's favour. */
export interface Change {
  fine: number;
  cash: number;
}

/** The accounts moved by the change; an account not moved stays exactly as it was. */
export function accountsMoved(accounts: Accounts, change: Change): Accounts {
  const move = (balance: Balance, by: number) =>
    round3(by) === 0 ? balance : splitAsCredit(positionOf(balance) + by);
  return { fine: move(accounts.fine, change.fine), cash: move(accounts.cash, change.cash) };
}

/** An invoice's or an entry's accounts before it and after it. */
export interface Moved {
  from: Accounts;
  to: Accounts;
}

/**
 * The accounts with what `moved` did taken back. An account that still
 * stands where the write left it goes back to exactly what it was before
 * (the same sides, in the same forms); one moved since by other writes
 * goes back by the difference alone.
 */
export function accountsMovedBack(now: Accounts, moved: Moved): Accounts {
  const back = (which: keyof Accounts): Balance => {
    const current = now[which];
    const from = moved.from[which];
    const to = moved.to[which];
    if (toFixed3(positionOf(current)) === toFixed3(positionOf(to))) return { ...from };
    return splitAsCredit(positionOf(current) - (positionOf(to) - positionOf(from)));
  };
  return { fine: back("fine"), cash: back("cash") };
}

/** The fine in metal of a weight at a purity, as an invoice line works it out: three decimals. */
export function fineOf(weight: number, tunch: number): Fixed3Text {
  return toFixed3((weight * tunch) / 100);
}

/** Fine turned into rupees at a Bhaw (rupees per 1000 of fine): three decimals. */
export function worthOf(fine: number, bhaw: number): Fixed3Text {
  return toFixed3((fine * bhaw) / 1000);
}

/**
 * What an entry moves, as three-decimal texts, signed in the customer's
 * favour: cash received raises the cash position, metal given lowers the
 * fine one, and a rate cut moves fine into cash (or cash into fine) at the
 * Bhaw.
 */
export function entryChange(
  kind: EntryKind,
  figures: EntryFigures,
): { fine: Fixed3Text; cash: Fixed3Text } {
  const zero = toFixed3(0);
  const negative = (text: Fixed3Text) => toFixed3(-readDecimal(text));
  switch (kind) {
    case "cashIn":
      return { fine: zero, cash: toFixed3(figures.cash) };
    case "cashOut":
      return { fine: zero, cash: negative(toFixed3(figures.cash)) };
    case "metalIn":
      return { fine: fineOf(figures.weight, figures.tunch), cash: zero };
    case "metalOut":
      return { fine: negative(fineOf(figures.weight, figures.tunch)), cash: zero };
    case "fineToCash":
      return { fine: negative(toFixed3(figures.fine)), cash: worthOf(figures.fine, figures.bhaw) };
    case "cashToFine":
      return { fine: toFixed3(figures.fine), cash: negative(worthOf(figures.fine, figures.bhaw)) };
  }
}

/** The figures an entry of that kind needs, and why one typed cannot be used. */
export function entryProblem(kind: EntryKind, figures: EntryFigures): string | undefined {
  const positive = (value: number, name: string) =>
    Number.isFinite(value) && value > 0 ? undefined : `${name} must be a number above 0.`;
  switch (kind) {
    case "cashIn":
    case "cashOut":
      return positive(figures.cash, "The cash amount");
    case "metalIn":
    case "metalOut":
      return (
        positive(figures.weight, "The weight") ??
        (Number.isFinite(figures.tunch) && figures.tunch > 0 && figures.tunch <= 100
          ? undefined
          : "The tunch must be above 0 and at most 100.") ??
        (fineOf(figures.weight, figures.tunch) === "0.000"
          ? "The fine works out to 0.000."
          : undefined)
      );
    case "fineToCash":
    case "cashToFine":
      return positive(figures.fine, "The fine") ?? positive(figures.bhaw, "The Bhaw");
  }
}
