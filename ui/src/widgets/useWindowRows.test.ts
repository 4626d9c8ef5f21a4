import { describe, expect, it } from "vitest";
import { evenStartRange } from "./useWindowRows";

describe("the rows drawn of a long table", () => {
  it.each([
    [{ startIndex: 0, endIndex: 3, overscan: 0, count: 10 }, [0, 1, 2, 3]],
    [{ startIndex: 3, endIndex: 5, overscan: 0, count: 10 }, [2, 3, 4, 5]],
    [{ startIndex: 4, endIndex: 5, overscan: 0, count: 10 }, [4, 5]],
    [{ startIndex: 9, endIndex: 9, overscan: 2, count: 10 }, [6, 7, 8, 9]],
    [{ startIndex: 0, endIndex: -1, overscan: 0, count: 0 }, []],
  ])("start at an even row so the stripes stay on the right rows: %j", (range, indexes) => {
    expect(evenStartRange(range)).toEqual(indexes);
  });
});
