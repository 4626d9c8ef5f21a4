import { describe, expect, it } from "vitest";
import { pageSpans } from "./printedPages";

describe("rows cut into printed pages", () => {
  it.each([
    [0, [[0, 0]]],
    [3, [[0, 3]]],
    [5, [[0, 5]]],
    [
      6,
      [
        [0, 5],
        [5, 6],
      ],
    ],
    [
      12,
      [
        [0, 5],
        [5, 12],
      ],
    ],
    [
      13,
      [
        [0, 5],
        [5, 12],
        [12, 13],
      ],
    ],
  ])("%i rows", (count, spans) => {
    expect(pageSpans(count, { first: 5, next: 7 })).toEqual(spans);
  });
});
