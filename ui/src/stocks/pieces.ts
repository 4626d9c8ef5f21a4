// Pieces are counted whole: the stock form and the picker refuse a count
// with a fraction in words of their own, whatever the web view's own checks
// say or leave unsaid.
import { readDecimal } from "../lib/values";

/** Why a piece count with a fraction is not taken. */
export const PIECES_WHOLE = "Pieces are counted whole: type a whole number, such as 2 or 3.";
/** Why the stock form is not taken with a quantity of 0 or below. */
export const QUANTITY_REFUSED = "Quantity must be above 0";

/**
 * Why a count typed into the picker is refused; the empty text when it is
 * taken, and for an empty field or text that is no number, which the
 * field's own checks tell.
 */
export function pickRefusal(text: string): string {
  const count = readDecimal(text);
  return text.trim() === "" || !Number.isFinite(count) || Number.isInteger(count)
    ? ""
    : PIECES_WHOLE;
}

/** Why a quantity typed into the stock form is refused: it must be whole and above 0. */
export function quantityRefusal(text: string): string {
  const whole = pickRefusal(text);
  if (whole || text.trim() === "") return whole;
  return readDecimal(text) > 0 ? "" : QUANTITY_REFUSED;
}
