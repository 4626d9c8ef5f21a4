// The program's host as far as the page's backups and settings need it,
// for the browser tests and benchmarks: the page calls
// window.__varnello.invoke(command, args) as in the program's window, and
// the calls cross to this object in Node (as HTTP requests), which keeps the backups as real
// gzip files in a folder of its own, the way the host does (names, list,
// read-back check, whole lines read back for a restore). Plain JavaScript so
// that the benchmarks use it too; fakeHost.d.mts describes it.
import { once } from "node:events";
import { createReadStream, createWriteStream } from "node:fs";
import { createServer } from "node:http";
import { mkdtemp, readdir, rm, stat, rename, unlink } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";
import { finished, pipeline } from "node:stream/promises";
import { createGunzip, createGzip } from "node:zlib";

const STORES = ["Stocks", "Customers", "Invoices"];
const NAME = /^varnello-(\d{4})-(\d\d)-(\d\d)-(\d\d)(\d\d)(\d\d)(?:-([2-9]|[1-9]\d+))?\.json\.gz$/;
const PIECE_BYTES = 4 << 20;
const READ_BYTES = 1 << 20;
/** How much text a backup may have waiting to be written before an append waits for it. */
const QUEUED_BYTES = 8 << 20;

const two = (n) => String(n).padStart(2, "0");
/** "2026-12-16T14:30:05", the local time. */
const localIso = (at) =>
  `${at.getFullYear()}-${two(at.getMonth() + 1)}-${two(at.getDate())}T${two(at.getHours())}:${two(at.getMinutes())}:${two(at.getSeconds())}`;

/**
 * "varnello-2026-12-16-143005.json.gz", of the local time, as the host names
 * its backups; "varnello-2026-12-16-143005-2.json.gz" for the second copy
 * made in that second.
 */
export const backupName = (at, copy = 1) =>
  `varnello-${at.getFullYear()}-${two(at.getMonth() + 1)}-${two(at.getDate())}-${two(at.getHours())}${two(at.getMinutes())}${two(at.getSeconds())}${copy > 1 ? `-${copy}` : ""}.json.gz`;

/** When the backup `name` was made ("2026-12-16T14:30:05") and its copy, or undefined for any other name. */
export function readBackupName(name) {
  const parts = NAME.exec(name);
  if (!parts) return undefined;
  const [, y, mo, d, h, mi, s, copy] = parts;
  return { made: `${y}-${mo}-${d}T${h}:${mi}:${s}`, copy: copy ? Number(copy) : 1 };
}

/** The backups' names among `names`, newest first: by the second each was made in, then by copy. */
export function newestFirst(names) {
  return names
    .map((name) => ({ name, stamp: readBackupName(name) }))
    .filter(({ stamp }) => stamp !== undefined)
    .sort((a, b) => b.stamp.made.localeCompare(a.stamp.made) || b.stamp.copy - a.stamp.copy)
    .map(({ name }) => name);
}

/** Reads a backup's lines, checking them as the host does: header, lists, counts. */
async function checkBackup(path) {
  const lines = createInterface({ input: createReadStream(path).pipe(createGunzip()) });
  let header;
  const held = { Stocks: 0, Customers: 0, Invoices: 0 };
  let store;
  try {
    for await (const line of lines) {
      if (!header) {
        header = JSON.parse(`${line.slice(0, -1)}}`);
        if (header.format !== "varnello-shop") throw new Error("it is not a varnello shop backup");
      } else if (/^"(\w+)":\[$/.test(line)) store = line.slice(1, line.indexOf('"', 1));
      else if (line.startsWith("{")) held[store]++;
    }
  } catch (error) {
    return { counts: header?.counts ?? held, problem: `it cannot be read (${error.message})` };
  }
  if (!header) return { counts: held, problem: "it is empty" };
  for (const name of STORES)
    if (held[name] !== header.counts[name])
      return {
        counts: header.counts,
        problem: `it says ${header.counts[name]} ${name} but holds ${held[name]}`,
      };
  return { counts: header.counts, problem: null };
}

export class FakeHost {
  /** The backups' folder; `chosenFolder` is what the folder chooser gives next (null: cancelled). */
  folder;
  defaultFolder;
  chosenFolder = null;
  /** When set, backup.begin and backup.finish refuse with this text. */
  refuseBegin = null;
  refuseFinish = null;
  /** Every command called, in order. */
  calls = [];
  /** The reasons of every backup begun, in order. */
  reasons = [];
  /** Every piece appended: its length in characters. */
  pieces = [];
  /** The bytes of text appended, as UTF-8. */
  appendedBytes = 0;
  /**
   * Whether a backup's text is compressed only once it is whole, so that a
   * benchmark times the page's part alone (the program's host compresses as
   * the pieces come, on a thread of its own).
   */
  compressLater = false;
  /**
   * Whether the pages drop the pieces of a backup rather than send them
   * (window.__fakeHostDropPieces, which a benchmark sets): the backup is
   * then taken as made, and no file is written.
   */
  dropPieces = false;
  /** The shop's settings, as settings.read gives them. */
  shop = null;
  /** The last attempt, as backup.state gives it. */
  last = null;
  /**
   * How many backups not read through yet one listing reads (the program's
   * host reads as many as a short time allows); the others are listed as
   * not checked.
   */
  checksPerListing = Infinity;
  /** The time the host reads from its clock; a test may move it. */
  now = () => new Date();
  #handles = new Map();
  #closed = false;
  #server;
  #checked = new Map();
  #next = 1;

  static async create() {
    const host = new FakeHost();
    host.defaultFolder = await mkdtemp(join(tmpdir(), "varnello-backups-"));
    host.folder = host.defaultFolder;
    return host;
  }

  /**
   * Gives every page of the context the host's bridge, before the page's own
   * script runs. The calls cross to Node as HTTP requests to a server of the
   * host's own, so that a piece of a megabyte or two crosses in a few
   * milliseconds, as over the program's message channel.
   */
  async install(context) {
    this.#server = createServer((request, response) => {
      const parts = [];
      request.on("data", (part) => parts.push(part));
      request.on("end", async () => {
        const body = Buffer.concat(parts);
        // a piece of a backup comes as it is, its handle in the address
        const piece = /^\/append\/(\d+)$/.exec(request.url ?? "");
        let reply;
        if (piece) {
          this.calls.push("backup.append");
          reply = await this.#append(Number(piece[1]), body);
        } else {
          const { command, args } = JSON.parse(body.toString("utf8"));
          reply = await this.call(command, args);
        }
        response.writeHead(200, {
          "content-type": "application/json",
          "access-control-allow-origin": "*",
        });
        response.end(JSON.stringify(reply));
      });
    });
    this.#server.listen(0, "127.0.0.1");
    await once(this.#server, "listening");
    const address = `http://127.0.0.1:${this.#server.address().port}/`;
    await context.addInitScript((address) => {
      // when each call was made and answered, on the page's clock, for the benchmarks
      const calls = (window.__fakeHostCalls = []);
      Object.defineProperty(window, "__varnello", {
        value: Object.freeze({
          async invoke(command, args) {
            const made = { command, start: performance.now(), end: 0 };
            calls.push(made);
            // a benchmark may have the pieces dropped here, to time the page's part alone
            if (command === "backup.append" && window.__fakeHostDropPieces) {
              made.end = performance.now();
              return null;
            }
            try {
              // text/plain: a request the browser sends without asking first
              const piece = command === "backup.append" && typeof args?.text === "string";
              const response = await fetch(piece ? `${address}append/${args.handle}` : address, {
                method: "POST",
                headers: { "content-type": "text/plain;charset=utf-8" },
                body: piece ? args.text : JSON.stringify({ command, args: args ?? {} }),
              });
              const reply = await response.json();
              if (reply.ok) return reply.value;
              throw reply.value;
            } finally {
              made.end = performance.now();
            }
          },
          about: async () => ({ name: "varnello", version: "1.0.2" }),
        }),
      });
    }, address);
  }

  /**
   * Ends the host, as closing the program does: a backup the page is still
   * writing is cut off and its file closed, then the folder goes. A write
   * already under way may still land in it, so its removal is tried again.
   */
  async remove() {
    this.#closed = true;
    this.#server?.closeAllConnections();
    this.#server?.close();
    const open = [...this.#handles.values()];
    this.#handles.clear();
    await Promise.all(
      open.map(({ gzip, out }) => {
        gzip.end();
        return finished(out).catch(() => {});
      }),
    );
    await rm(this.defaultFolder, { recursive: true, force: true, maxRetries: 10, retryDelay: 50 });
  }

  async call(command, args) {
    if (this.#closed) return { ok: false, value: "the program is closing" };
    this.calls.push(command);
    const method = this.#commands[command];
    if (!method) return { ok: false, value: `there is no command ${command}` };
    try {
      return { ok: true, value: (await method.call(this, args)) ?? null };
    } catch (error) {
      return { ok: false, value: error instanceof Error ? error.message : String(error) };
    }
  }

  /** The listed backups, newest first. */
  async listed() {
    const names = newestFirst(await readdir(this.folder));
    let reads = this.checksPerListing;
    const listed = [];
    for (const name of names) listed.push(await this.#listedOne(name, () => reads-- > 0));
    return listed;
  }

  async #listedOne(name, mayRead = () => true) {
    const path = join(this.folder, name);
    const { made } = readBackupName(name);
    const { size, mtimeMs } = await stat(path);
    // a backup is read through once, as the host reads it once it is written
    const seen = `${path} ${size} ${mtimeMs}`;
    if (!this.#checked.has(seen)) {
      if (!mayRead()) {
        const counts = { Stocks: 0, Customers: 0, Invoices: 0 };
        return { name, made, size, counts, good: false, checked: false, problem: null };
      }
      this.#checked.set(seen, await checkBackup(path));
    }
    const { counts, problem } = this.#checked.get(seen);
    return { name, made, size, counts, good: problem === null, checked: true, problem };
  }

  /** A piece of a backup's text, as UTF-8. */
  async #append(handle, bytes) {
    const open = this.#handles.get(handle);
    if (!open) return { ok: false, value: "there is no such backup under way" };
    if (bytes.length > PIECE_BYTES)
      return { ok: false, value: "a piece of a backup is at most 4 MiB" };
    this.pieces.push(bytes.toString("utf8").length);
    this.appendedBytes += bytes.length;
    // answered once queued, as the program's host does, unless much is waiting
    open.gzip.write(bytes);
    if (open.gzip.writableLength > QUEUED_BYTES) await once(open.gzip, "drain");
    return { ok: true, value: null };
  }

  #attempt(ok, name, reason) {
    this.last = { time: localIso(this.now()), ok, name, reason };
  }

  #handle(handle) {
    const open = this.#handles.get(handle);
    if (!open) throw new Error("there is no such backup under way");
    return open;
  }

  #commands = {
    async "backup.state"() {
      const backups = await this.listed();
      const good = backups.find((b) => b.good);
      const days = good ? (this.now() - new Date(good.made)) / 86_400_000 : Infinity;
      let warning = null;
      if (this.last && !this.last.ok)
        warning = `The last backup failed: ${this.last.reason}. Choose another backup folder on the Backup page.`;
      else if (days > 3)
        warning = good
          ? `The last good backup is ${Math.floor(days)} days old. Open the program's Backup page and press "Back up now".`
          : `There is no good backup yet. Open the program's Backup page and press "Back up now".`;
      return {
        folder: this.folder,
        folderIsDefault: this.folder === this.defaultFolder,
        recordsFolder: "/home/shop/.local/share/com.kelvorashop.dev",
        backups,
        last: this.last,
        warning,
      };
    },

    async "backup.begin"({ reason }) {
      this.reasons.push(reason);
      if (this.refuseBegin) {
        this.#attempt(false, null, this.refuseBegin);
        throw new Error(this.refuseBegin);
      }
      const handle = this.#next++;
      const temp = join(this.folder, `.varnello-${handle}.json.gz.partial`);
      const out = createWriteStream(this.compressLater ? `${temp}.text` : temp);
      const gzip = this.compressLater ? out : createGzip();
      if (gzip !== out) gzip.pipe(out);
      this.#handles.set(handle, { temp, gzip, out });
      return { handle };
    },

    async "backup.append"({ handle, text }) {
      const reply = await this.#append(handle, Buffer.from(text, "utf8"));
      if (!reply.ok) throw new Error(reply.value);
    },

    async "backup.finish"({ handle }) {
      const { temp, gzip, out } = this.#handle(handle);
      this.#handles.delete(handle);
      gzip.end();
      await finished(out);
      if (this.dropPieces) {
        await unlink(this.compressLater ? `${temp}.text` : temp);
        this.#attempt(true, null, null);
        const counts = { Stocks: 0, Customers: 0, Invoices: 0 };
        const made = localIso(this.now());
        return { name: "", made, size: 0, counts, good: true, checked: true, problem: null };
      }
      if (this.compressLater) {
        await pipeline(createReadStream(`${temp}.text`), createGzip(), createWriteStream(temp));
        await unlink(`${temp}.text`);
      }
      if (this.refuseFinish) {
        await unlink(temp);
        this.#attempt(false, null, this.refuseFinish);
        throw new Error(this.refuseFinish);
      }
      const made = this.now();
      const taken = new Set(await readdir(this.folder));
      let copy = 1;
      while (taken.has(backupName(made, copy))) copy++;
      const name = backupName(made, copy);
      await rename(temp, join(this.folder, name));
      const listed = await this.#listedOne(name);
      if (!listed.good) {
        this.#attempt(false, null, listed.problem);
        throw new Error(listed.problem);
      }
      this.#attempt(true, name, null);
      return listed;
    },

    async "backup.abort"({ handle }) {
      const { temp, gzip, out } = this.#handle(handle);
      this.#handles.delete(handle);
      gzip.end();
      await finished(out);
      await unlink(this.compressLater ? `${temp}.text` : temp);
    },

    async "backup.open"({ name }) {
      if (!(await this.listed()).some((b) => b.name === name))
        throw new Error(`there is no backup ${name} in the backup folder`);
      // read through first, if no listing did yet
      const listed = await this.#listedOne(name);
      const handle = this.#next++;
      const lines = createInterface({
        input: createReadStream(join(this.folder, name)).pipe(createGunzip()),
        crlfDelay: Infinity,
      })[Symbol.asyncIterator]();
      this.#handles.set(handle, { lines });
      return { handle, counts: listed.counts };
    },

    async "backup.read"({ handle }) {
      const { lines } = this.#handle(handle);
      let text = "";
      while (text.length < READ_BYTES) {
        const line = await lines.next();
        if (line.done) return { text, done: true };
        text += `${line.value}\n`;
      }
      return { text, done: false };
    },

    async "backup.close"({ handle }) {
      const open = this.#handles.get(handle);
      this.#handles.delete(handle);
      await open?.lines?.return?.();
    },

    async "backup.chooseFolder"() {
      if (this.chosenFolder === null) return null;
      this.folder = this.chosenFolder;
      return { folder: this.folder };
    },

    async "backup.useDefaultFolder"() {
      this.folder = this.defaultFolder;
      return { folder: this.folder };
    },

    async "settings.read"() {
      return { shop: this.shop, notice: null };
    },

    async "settings.write"({ shop }) {
      this.shop = shop;
    },

    async "print.paper"() {
      return null;
    },
  };
}

/** Writes a backup straight into the host's folder, made at `made` (a local Date). */
export async function writeListedBackup(host, made, text) {
  const name = backupName(made);
  const gzip = createGzip();
  const out = createWriteStream(join(host.folder, name));
  gzip.pipe(out);
  gzip.end(text);
  await finished(out);
  return name;
}
