// Checks the edit log's chain off the page's main thread: from where the
// last check reached (kept in "Counters") to the last entry, a batch at a
// time, and keeps where it reached. Answers the page with the point reached
// or the first break.
import { CHAIN_START, checkEntries, type ChainPoint } from "./logChain";
import type { LogEntry } from "./records";

const BATCH = 5_000;
const CHECKED = "logChecked";

function requested<T>(request: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

async function check(name: string) {
  const db = await requested(indexedDB.open(name));
  db.onversionchange = () => db.close();
  try {
    const read = (store: string) => db.transaction(store, "readonly").objectStore(store);
    const kept = (await requested(read("Counters").get(CHECKED))) as
      (ChainPoint & { id: string }) | undefined;
    let point: ChainPoint = kept ? { upTo: kept.upTo, hash: kept.hash } : CHAIN_START;
    // the entry the last check ended on must still be what it was
    if (kept && kept.upTo > 0) {
      const last = (await requested(read("Log").get(kept.upTo))) as LogEntry | undefined;
      if (!last || last.hash !== kept.hash)
        return {
          broken: {
            id: kept.upTo,
            problem: `log entry ${kept.upTo}, found sound by an earlier check, was ${last ? "changed" : "removed"} since.`,
          },
        };
    }
    for (;;) {
      const range = IDBKeyRange.lowerBound(point.upTo, true);
      const batch = (await requested(read("Log").getAll(range, BATCH))) as LogEntry[];
      if (batch.length === 0) break;
      const result = checkEntries(point, batch);
      if ("broken" in result) return result;
      point = result.point;
      const write = db.transaction("Counters", "readwrite");
      write.objectStore("Counters").put({ id: CHECKED, ...point });
      await new Promise((resolve) => (write.oncomplete = resolve));
    }
    return { point };
  } finally {
    db.close();
  }
}

self.onmessage = async (event: MessageEvent<{ database: string }>) => {
  try {
    self.postMessage(await check(event.data.database));
  } catch (error) {
    self.postMessage({ failed: String((error as Error)?.message ?? error) });
  }
};
