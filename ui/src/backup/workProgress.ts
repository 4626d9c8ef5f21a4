// How far a long piece of work has come, as a progress bar tells it: the
// step it is on and how much of it is done.
import { sizeText } from "./shopTexts";

export interface Progress {
  /** "Reading the file", "Storing the records", … */
  step: string;
  done: number;
  /** How much there is to do, when it is known. */
  total?: number;
  unit: "records" | "bytes";
}

const count = (n: number) => n.toLocaleString("en-IN");

/** "Storing the records: 40,000 of 1,00,000", "Reading the file: 12 MB of 120 MB". */
export function progressText({ step, done, total, unit }: Progress): string {
  if (unit === "bytes")
    return total === undefined
      ? `${step}: ${sizeText(done)}`
      : `${step}: ${sizeText(done)} of ${sizeText(total)}`;
  if (total === undefined) return done > 0 ? `${step}: ${count(done)}` : `${step}…`;
  return `${step}: ${count(done)} of ${count(total)}`;
}

/** The share done, 0 to 100; undefined while it cannot be known. */
export function progressShare({ done, total }: Progress): number | undefined {
  if (total === undefined) return undefined;
  return total === 0 ? 100 : Math.min(100, (100 * done) / total);
}
