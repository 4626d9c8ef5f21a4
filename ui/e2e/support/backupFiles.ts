// Backup files written straight to disk, record by record, as the Backup
// page writes them (one compact JSON array), without holding the whole
// file in memory: a shop's invoice backup runs to hundreds of megabytes.
import { createWriteStream } from "node:fs";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { once } from "node:events";
import { finished } from "node:stream/promises";

export interface WrittenFile {
  path: string;
  bytes: number;
  records: number;
}

/**
 * Writes records made one at a time until `makeRecord` gives undefined or
 * the file reaches `stopAtBytes`.
 */
export async function writeBackupFile(
  path: string,
  makeRecord: (index: number) => object | undefined,
  stopAtBytes = Infinity,
): Promise<WrittenFile> {
  const out = createWriteStream(path);
  let bytes = 0;
  let records = 0;
  let pending = "[";
  const flush = async () => {
    bytes += Buffer.byteLength(pending);
    if (!out.write(pending)) await once(out, "drain");
    pending = "";
  };
  for (;;) {
    if (bytes + pending.length >= stopAtBytes) break;
    const record = makeRecord(records);
    if (record === undefined) break;
    pending += (records > 0 ? "," : "") + JSON.stringify(record);
    records++;
    if (pending.length > 1 << 20) await flush();
  }
  pending += "]";
  await flush();
  out.end();
  await finished(out);
  return { path, bytes, records };
}

/** A folder of its own under the system's temporary folder, and a way to remove it. */
export async function tempFolder(): Promise<{ path: string; remove: () => Promise<void> }> {
  const path = await mkdtemp(join(tmpdir(), "varnello-large-"));
  return { path, remove: () => rm(path, { recursive: true, force: true }) };
}
