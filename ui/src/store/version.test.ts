import { readFileSync } from "node:fs";
import { expect, test } from "vitest";
import { programVersion } from "./version";

test("the page's version is the one in VERSION, which the host's build reads too", () => {
  const written = readFileSync(new URL("../../../VERSION", import.meta.url), "utf8").trim();
  expect(programVersion).toBe(written);
  expect(programVersion).toMatch(/^\d+\.\d+\.\d+$/);
});
