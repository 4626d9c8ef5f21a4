// A customer backup in which three records repeat an earlier record's phone,
// far apart in the file: the page stores all the others, names the three,
// and what is stored is what the file holds. `make test` restores it at
// 5,000 customers (customerBackup.e2e.ts), `make test-large` at a busy
// shop's 50,000 (large/customers.large.ts).
import { expect, it } from "vitest";
import type { CustomerRecord } from "../../src/store/records";
import { BackupScreen } from "../screens/BackupScreen";
import type { Session } from "./browser";
import { readInChunks } from "./inventory.mjs";
import { recordDifferences } from "./sameRecords";
import { shopCustomers } from "./shop";
import { TEST_MS, readMs, restoreMs, within } from "./waits";

/** A test that restores `count` customers, three of them refused for their phone. */
export function restoresAllButTheRepeatedPhones(session: Session, count: number): void {
  const shown = count.toLocaleString("en-US");
  it(
    `stores ${shown} customers but the 3 whose phone an earlier record has, and names those 3`,
    async () => {
      const records = shopCustomers(count);
      // [position in the file, position of the record whose phone it repeats]
      const copies = [
        [Math.floor(count * 0.34) + 1, Math.floor(count * 0.08)],
        [Math.floor(count / 1.5), 120],
        [count - 10, count - 11],
      ];
      for (const [at, of] of copies)
        records[at] = {
          ...records[at],
          customerDetails: {
            ...records[at].customerDetails,
            p_no: records[of].customerDetails.p_no,
          },
        };

      const screen = new BackupScreen(session.page);
      await screen.open();
      const started = performance.now();
      await screen.restore("Customers-ThuDec172026.json", JSON.stringify(records));
      await expect
        .poll(() => session.alerts, within(restoreMs(count), `the restore of ${count} customers`))
        .toHaveLength(1);
      console.log(
        `${shown} customers, 3 refused: chosen and UPLOAD, until its message ${(performance.now() - started).toFixed(0)} ms`,
      );

      const [alert] = session.alerts;
      const named = copies.map(([at]) => `record ${at + 1}, id ${at + 1}`).join(", ");
      expect(alert).toMatch(
        new RegExp(`^error: 3 of ${count} records were not stored in Customers \\(${named}\\)\\. `),
      );
      expect(alert).toContain("Another customer already has the same phone number");
      expect(alert).toMatch(new RegExp(`The other ${count - 3} are stored\\.$`));
      const kept = records.filter((_, i) => !copies.some(([at]) => at === i));
      const stored = await readInChunks<CustomerRecord>(session.page, "Customers");
      expect(recordDifferences(stored, kept)).toEqual([]);
      expect(session.errors).toEqual([]);
    },
    TEST_MS + restoreMs(count) + readMs(count),
  );
}
