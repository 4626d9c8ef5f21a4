// A line whose net weight, fine or labour comes out below 0 is most likely a
// figure typed into the wrong field. It is kept and saved all the same
// (returns and corrections are real), but the shopkeeper is told.
import type { PurchaseLine } from "../store/records";
import { readDecimal } from "../lib/values";

const FIGURES: [key: "net_wt" | "fine" | "laborCharge", name: string][] = [
  ["net_wt", "net weight"],
  ["fine", "fine"],
  ["laborCharge", "labour"],
];

/** Which of the line's derived figures are below 0. */
export function negativeFigures(line: Partial<PurchaseLine>): Set<keyof PurchaseLine> {
  return new Set(FIGURES.filter(([key]) => readDecimal(line[key]) < 0).map(([key]) => key));
}

/** "Net weight and fine below 0", or undefined when no figure is. */
export function lineWarning(line: Partial<PurchaseLine>): string | undefined {
  const negative = negativeFigures(line);
  const names = FIGURES.filter(([key]) => negative.has(key)).map(([, name]) => name);
  if (names.length === 0) return undefined;
  const listed =
    names.length === 1 ? names[0] : `${names.slice(0, -1).join(", ")} and ${names.at(-1)}`;
  return `${listed[0].toUpperCase()}${listed.slice(1)} below 0`;
}
