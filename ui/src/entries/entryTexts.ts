// How an entry is named and shown: its kind in the shop's words, its
// figures, and the accounts before and after it.
import { cashPositionText, finePositionText } from "../lib/positions";
import { positionOf } from "../store/accountChanges";
import type { Accounts, EntryKind, EntryRecord } from "../store/records";

export { ENTRY_KINDS } from "../accounts/entryKinds";
import { readDecimal } from "../lib/values";

/** Which figures each kind asks for. */
export const KIND_FIELDS: Record<EntryKind, ("cash" | "weight" | "tunch" | "fine" | "bhaw")[]> = {
  cashIn: ["cash"],
  cashOut: ["cash"],
  metalIn: ["weight", "tunch"],
  metalOut: ["weight", "tunch"],
  fineToCash: ["fine", "bhaw"],
  cashToFine: ["fine", "bhaw"],
};

export const FIELD_LABELS = {
  cash: "Cash (₹)",
  weight: "Weight",
  tunch: "Tunch (%)",
  fine: "Fine",
  bhaw: "Bhaw",
} as const;

export interface Figure {
  label: string;
  value: string;
}

/** The typed figures of an entry, as its kind uses them. */
export function typedFigures(entry: Pick<EntryRecord, "kind" | "figures">): Figure[] {
  return KIND_FIELDS[entry.kind].map((field) => ({
    label: FIELD_LABELS[field],
    value: String(entry.figures[field]),
  }));
}

/** What the entry moved, in words: "Fine 9.160 Jama", "Cash ₹ 200.000 Baki". */
export function changeFigures(change: EntryRecord["change"]): Figure[] {
  return [
    { label: "Fine moved", value: finePositionText(readDecimal(change.fine)) },
    { label: "Cash moved", value: cashPositionText(readDecimal(change.cash)) },
  ];
}

/** Both accounts as net positions in words, for a slip: "Fine 2.000 Baki". */
export function accountFigures(when: string, accounts: Accounts): Figure[] {
  return [
    { label: `${when} Fine`, value: finePositionText(positionOf(accounts.fine)) },
    { label: `${when} Cash`, value: cashPositionText(positionOf(accounts.cash)) },
  ];
}
