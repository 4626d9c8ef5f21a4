import "fake-indexeddb/auto";
import { beforeEach, describe, expect, it } from "vitest";
import { addCustomer, deleteCustomer, updateCustomer } from "./customers";
import { db } from "./db";
import { logWrite } from "./editLog";
import { CHAIN_START, checkEntries, entryHash } from "./logChain";
import type { LogEntry } from "./records";
import { formCustomer } from "../../fixtures/sampleInvoice";
import { addStockItem, deleteStockItem, updateStockItem } from "./stocks";

beforeEach(() => db.delete({ disableAutoOpen: false }));

async function someWrites(): Promise<LogEntry[]> {
  await addCustomer(formCustomer("Asha", "111"));
  const edit = { ...formCustomer("Asha", "111"), cash: { jama: 0, baki: "40" } };
  await updateCustomer(1, edit, "opening balance was typed wrong");
  const deleted = await deleteCustomer(1);
  if (deleted.ok && deleted.value) await deleted.value.putBack();
  await addStockItem({ itemName: "Ring", itemQty: 4 });
  await updateStockItem(1, { itemName: "Ring 22K", itemQty: 5 });
  const item = await deleteStockItem(1);
  if (item.ok && item.value) await item.value.putBack();
  return db.Log.toArray();
}

describe("the edit log", () => {
  it("holds every register write, with the record before and after and the reason", async () => {
    const log = await someWrites();
    expect(log.map(({ id, kind, action, key }) => [id, kind, action, key])).toEqual([
      [1, "customer", "add", 1],
      [2, "customer", "edit", 1],
      [3, "customer", "delete", 1],
      [4, "customer", "put back", 1],
      [5, "stock", "add", 1],
      [6, "stock", "edit", 1],
      [7, "stock", "delete", 1],
      [8, "stock", "put back", 1],
    ]);
    expect(log[1]).toMatchObject({
      before: { cash: { jama: "10", baki: 0 } },
      after: { cash: { jama: 0, baki: "40" } },
      reason: "opening balance was typed wrong",
      customer: 1,
    });
    // a deleted customer is kept whole
    expect(log[2].before).toEqual({ ...formCustomer("Asha", "111"), id: 1, ...log[1].after! });
    expect(checkEntries(CHAIN_START, log)).toEqual({
      point: { upTo: 8, hash: log[7].hash },
    });
  });

  it("logs nothing for a write the store refused", async () => {
    await addCustomer(formCustomer("Asha", "111"));
    expect((await addCustomer(formCustomer("Ravi", "111"))).ok).toBe(false);
    expect(await db.Log.count()).toBe(1);
  });

  it("is written only inside a transaction that holds it", async () => {
    await expect(logWrite({ kind: "stock", action: "add", store: "Stocks" })).rejects.toThrow(
      /inside a read-write transaction/,
    );
  });
});

describe("checking the chain", () => {
  const changed = (log: LogEntry[], at: number, change: Partial<LogEntry>) =>
    log.map((entry, i) => (i === at ? { ...entry, ...change } : entry));

  it.each<[string, (log: LogEntry[]) => LogEntry[], number, RegExp]>([
    [
      "a reason changed",
      (log) => changed(log, 1, { reason: "no reason" }),
      2,
      /entry 2 \(edit in Customers.*changed after/,
    ],
    [
      "a record before changed",
      (log) => changed(log, 2, { before: {} }),
      3,
      /changed after it was written/,
    ],
    ["an entry removed", (log) => log.filter((entry) => entry.id !== 4), 4, /entry 4 is missing/],
    [
      "two entries removed",
      (log) => log.filter((entry) => entry.id < 3 || entry.id > 4),
      3,
      /entry 3 to 4 are missing/,
    ],
    [
      "an entry replaced whole, with its own digest",
      (log) => {
        const forged = changed(log, 4, { action: "edit" as const });
        forged[4] = { ...forged[4], hash: entryHash(forged[4].prev, forged[4]) };
        return forged;
      },
      6,
      /entry 6 does not follow entry 5/,
    ],
  ])("finds %s", async (_, tamper, id, problem) => {
    const log = await someWrites();
    const result = checkEntries(CHAIN_START, tamper(log));
    expect(result).toEqual({ broken: { id, problem: expect.stringMatching(problem) } });
  });

  it("goes on from where the last check reached", async () => {
    const log = await someWrites();
    const first = checkEntries(CHAIN_START, log.slice(0, 5));
    if (!("point" in first)) throw new Error("the first five are sound");
    expect(checkEntries(first.point, log.slice(5))).toEqual({
      point: { upTo: 8, hash: log[7].hash },
    });
  });
});
