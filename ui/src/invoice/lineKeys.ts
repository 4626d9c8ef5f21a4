// Lines carry no identity of their own (several may come from the same stock
// item), and an edit gives a line a new object. The editor keys its rows by
// these numbers, so that each row keeps the entries typed for its own line
// when lines before it are removed.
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

  /** `next`, which replaces `line`, keeps its row. */
  carry(line: PurchaseLine, next: PurchaseLine): PurchaseLine {
    this.keys.set(next, this.keyOf(line));
    return next;
  }
}
