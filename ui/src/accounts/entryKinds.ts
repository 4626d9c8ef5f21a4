import type { EntryKind } from "../store/records";

/** Each kind of entry in the shop's words. */
export const ENTRY_KINDS: Record<EntryKind, string> = {
  cashIn: "Cash received",
  cashOut: "Cash paid",
  metalIn: "Metal received",
  metalOut: "Metal given",
  fineToCash: "Rate cut: fine into cash",
  cashToFine: "Rate cut: cash into fine",
};
