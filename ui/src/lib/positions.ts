// An account as a jeweller reads it: its net position, jama − baki, with the
// side it stands on. Above 0 the shop holds that much for the customer
// ("Jama"), below 0 the customer owes it ("Baki"); a position that shows as
// 0.000 is settled. Whatever form the stored sides take (numbers, typed or
// fixed3 texts), the same amount reads the same.
import { readDecimal, rupeesText, toFixed3 } from "./values";

/** A stored amount as a number; an absent one counts 0, a text that is no number is NaN. */
export function amountOf(value: unknown): number {
  return value === undefined || value === null ? 0 : readDecimal(value);
}

/** The net position of a stored account: jama − baki. */
export function netPosition(balance: unknown): number {
  const { jama, baki } = (typeof balance === "object" && balance !== null ? balance : {}) as {
    jama?: unknown;
    baki?: unknown;
  };
  return amountOf(jama) - amountOf(baki);
}

export type Side = "Jama" | "Baki" | "settled";

/** The side a position stands on, as its three decimals show it. */
export function sideOf(position: number): Side {
  const shown = toFixed3(position);
  if (shown === "0.000" || Number.isNaN(position)) return "settled";
  return position > 0 ? "Jama" : "Baki";
}

/** A position's amount, without a sign, and its side: "1.900", "Jama". */
export function positionParts(position: number): { amount: string; side: Side } {
  return { amount: toFixed3(Math.abs(position)), side: sideOf(position) };
}

/** A fine position in words: "1.900 Jama", "5.100 Baki", "0.000". */
export function finePositionText(position: number): string {
  const { amount, side } = positionParts(position);
  return side === "settled" ? amount : `${amount} ${side}`;
}

/**
 * A cash position in words, in rupees as the prints write them: "₹ 1,01,676.83
 * Baki"; a position that shows as ₹ 0.00 is settled and has no side.
 */
export function cashPositionText(position: number): string {
  const amount = rupeesText(Math.abs(position));
  return amount === "0.00" || Number.isNaN(position)
    ? `₹ ${amount}`
    : `₹ ${amount} ${position > 0 ? "Jama" : "Baki"}`;
}

/** An amount in three decimals, whatever form it is stored in: "8.100". */
export function weightText(value: number): string {
  return toFixed3(value);
}

/** A rupee amount as the prints write it: "₹ 1,01,676.83". */
export function rupeeText(value: number): string {
  return `₹ ${rupeesText(value)}`;
}
