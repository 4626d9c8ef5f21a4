import { describe, expect, it } from "vitest";
import { progressShare, progressText, type Progress } from "./workProgress";

describe("a long piece of work's progress", () => {
  it.each<[Progress, string, number | undefined]>([
    [
      { step: "Storing the records", done: 40_000, total: 100_000, unit: "records" },
      "Storing the records: 40,000 of 1,00,000",
      40,
    ],
    [
      { step: "Checking the records", done: 0, total: 0, unit: "records" },
      "Checking the records: 0 of 0",
      100,
    ],
    [{ step: "Reading the records", done: 0, unit: "records" }, "Reading the records…", undefined],
    [
      { step: "Reading the file", done: 4_500_000, total: 120_000_000, unit: "bytes" },
      "Reading the file: 4.5 MB of 120 MB",
      3.75,
    ],
  ])("%j reads %j", (progress, text, share) => {
    expect(progressText(progress)).toBe(text);
    expect(progressShare(progress)).toBe(share);
  });
});
