import { describe, expect, it } from "vitest";
import { PIECES_WHOLE, pickRefusal, QUANTITY_REFUSED, quantityRefusal } from "./pieces";

describe("piece counts", () => {
  // [typed, in the picker, in the stock form]
  it.each([
    ["3", "", ""],
    ["2.5", PIECES_WHOLE, PIECES_WHOLE],
    ["0.1", PIECES_WHOLE, PIECES_WHOLE],
    ["-1.5", PIECES_WHOLE, PIECES_WHOLE],
    ["2.0", "", ""],
    ["0", "", QUANTITY_REFUSED],
    ["-3", "", QUANTITY_REFUSED], // the picker adds a line of 0 pieces
    ["", "", ""], // the field's own required check tells
    ["1e21", "", ""],
  ])("%j", (typed, picked, stocked) => {
    expect(pickRefusal(typed)).toBe(picked);
    expect(quantityRefusal(typed)).toBe(stocked);
  });
});
