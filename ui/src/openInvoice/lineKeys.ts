// Lines carry no identity of their own (several may come from the same stock
// item), and an edit gives a line a new object. The open invoice keys its
// lines by these numbers: the editor's rows, so that each keeps the entries
// typed for its own line when lines before it are removed, and the draft on
// disk, so that a change to one line finds that line.
import type { PurchaseLine } from "../store/records";

export class LineKeys {
  private readonly keys = new WeakMap<PurchaseLine, number>();
  private last = 0;

  keyOf(line: PurchaseLine): number {
    let key = this.keys.get(line);
    if (key === undefined) {
      key = ++this.last;
      this.keys.set(line, key);
    }
    return key;
  }

  /** `next`, which replaces `line`, keeps its key. */
  carry(line: PurchaseLine, next: PurchaseLine): PurchaseLine {
    this.keys.set(next, this.keyOf(line));
    return next;
  }

  /** A line read back from the draft keeps the key it was stored under. */
  adopt(line: PurchaseLine, key: number): PurchaseLine {
    this.keys.set(line, key);
    this.last = Math.max(this.last, key);
    return line;
  }
}
