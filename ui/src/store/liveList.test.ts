import { RangeSet } from "dexie";
import { describe, expect, it } from "vitest";
import { changedKeys, patched } from "./liveList";

const row = (id: number, name = `r${id}`) => ({ id, name });

describe("keeping a live list in step with the store", () => {
  it.each([
    ["an added record goes in key order", [1, 3], [2], [row(2)], [1, 2, 3]],
    ["an added record past the end", [1, 3], [7], [row(7)], [1, 3, 7]],
    ["into an empty list", [], [1], [row(1)], [1]],
    ["a deleted record leaves", [1, 2, 3], [2], [undefined], [1, 3]],
    ["a key already gone changes nothing", [1, 3], [2], [undefined], [1, 3]],
    ["several at once", [1, 2, 4], [4, 0, 2], [undefined, row(0), row(2)], [0, 1, 2]],
  ])("%s", (_case, ids, keys, found, expected) => {
    const list = ids.map((id) => row(id));
    expect(patched(list, keys, found).map((r) => r.id)).toEqual(expected);
    expect(list.map((r) => r.id)).toEqual(ids);
  });

  it("replaces an updated record in place", () => {
    const list = [row(1), row(2), row(3)];
    expect(patched(list, [2], [row(2, "edited")])).toEqual([row(1), row(2, "edited"), row(3)]);
  });

  it("reads back the keys of a change, or nothing when it names a range", () => {
    expect(changedKeys(new RangeSet().addKeys([5, 3, 4]))).toEqual([3, 4, 5]);
    expect(changedKeys(new RangeSet())).toEqual([]);
    expect(changedKeys(new RangeSet(1, 10))).toBeUndefined();
    expect(changedKeys(new RangeSet().addKey(2).add({ from: 5, to: 9 }))).toBeUndefined();
  });
});
