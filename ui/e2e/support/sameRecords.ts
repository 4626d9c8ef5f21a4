// Record-by-record comparison of a store with what it should hold, strict
// on the forms of values: the text "12.500" is not the number 12.5, a
// missing key is not an empty text, and keys must come in the same order
// (backup files keep it). Says where each record differs, so a failure
// names the records at fault rather than printing two whole stores.

function kindOf(value: unknown): string {
  if (value === null) return "null";
  return Array.isArray(value) ? "array" : typeof value;
}

function shown(value: unknown): string {
  const text = value === undefined ? "undefined" : JSON.stringify(value);
  return text.length > 60 ? `${text.slice(0, 60)}…` : text;
}

/** Where `actual` first differs from `expected` ("cash.jama: …"), or undefined where they are the same. */
export function firstDifference(actual: unknown, expected: unknown, path = ""): string | undefined {
  if (Object.is(actual, expected)) return undefined;
  const kind = kindOf(actual);
  const at = path || "the record";
  if (kind !== kindOf(expected) || (kind !== "object" && kind !== "array"))
    return `${at}: ${shown(actual)} (${kind}) where ${shown(expected)} (${kindOf(expected)})`;
  const a = actual as Record<string, unknown>;
  const e = expected as Record<string, unknown>;
  const keys = Object.keys(a);
  const expectedKeys = Object.keys(e);
  if (keys.join("\u0000") !== expectedKeys.join("\u0000"))
    return `${at}: keys ${shown(keys)} where ${shown(expectedKeys)}`;
  for (const key of keys) {
    const difference = firstDifference(a[key], e[key], path ? `${path}.${key}` : key);
    if (difference) return difference;
  }
  return undefined;
}

/** Compares records as they come, in order, with the list they should equal. */
export class RecordCheck {
  private seen = 0;
  readonly differences: string[] = [];

  constructor(
    private readonly expected: readonly unknown[],
    private readonly most = 10,
  ) {}

  add(records: readonly unknown[]): void {
    for (const record of records) {
      const position = this.seen++;
      if (this.differences.length >= this.most) continue;
      if (position >= this.expected.length) {
        this.differences.push(`record ${position + 1} (id ${shown(idOf(record))}) is one too many`);
        continue;
      }
      const difference = firstDifference(record, this.expected[position]);
      if (difference)
        this.differences.push(
          `record ${position + 1} (id ${shown(idOf(this.expected[position]))}): ${difference}`,
        );
    }
  }

  /** Every difference found, the count included; empty when all were the same. */
  result(): string[] {
    const count =
      this.seen === this.expected.length
        ? []
        : [`${this.seen} records where there should be ${this.expected.length}`];
    return [...count, ...this.differences];
  }
}

function idOf(record: unknown): unknown {
  return typeof record === "object" && record !== null && "id" in record ? record.id : undefined;
}

/** The differences between two whole lists of records; empty when they are the same. */
export function recordDifferences(actual: readonly unknown[], expected: readonly unknown[]) {
  const check = new RecordCheck(expected);
  check.add(actual);
  return check.result();
}
