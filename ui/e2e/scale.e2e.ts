import { describe, expect, it } from "vitest";
import type { CustomerRecord } from "../src/store/records";
import { BackupScreen } from "./screens/BackupScreen";
import { useBrowser } from "./support/browser";
import { readInChunks } from "./support/inventory.mjs";
import { recordDifferences } from "./support/sameRecords";
import { shopCustomers } from "./support/shop";
import { TEST_MS, readMs, restoreMs, within } from "./support/waits";

const session = useBrowser();
const COUNT = 50_000;

describe("a customer backup at a busy shop's size", () => {
  it(
    "stores 50,000 customers but the 3 whose phone an earlier record has, and names those 3",
    async () => {
      const records = shopCustomers(COUNT);
      // [position in the file, position of the record whose phone it repeats]
      const copies = [
        [17_001, 4_000],
        [33_333, 120],
        [49_990, 49_989],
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
        .poll(() => session.alerts, within(restoreMs(COUNT), `the restore of ${COUNT} customers`))
        .toHaveLength(1);
      console.log(
        `50,000 customers, 3 refused: chosen and UPLOAD, until its message ${(performance.now() - started).toFixed(0)} ms`,
      );

      const [alert] = session.alerts;
      expect(alert).toMatch(
        /^error: 3 of 50000 records were not stored in Customers \(record 17002, id 17002, record 33334, id 33334, record 49991, id 49991\)\. /,
      );
      expect(alert).toContain("Another customer already has the same phone number");
      expect(alert).toMatch(/The other 49997 are stored\.$/);
      const kept = records.filter((_, i) => !copies.some(([at]) => at === i));
      const stored = await readInChunks<CustomerRecord>(session.page, "Customers");
      expect(recordDifferences(stored, kept)).toEqual([]);
      expect(session.errors).toEqual([]);
    },
    TEST_MS + restoreMs(COUNT) + readMs(COUNT),
  );
});
