// The whole-shop backup file: gzip-compressed JSON holding the three
// stores and, after them, the books (entries, number series, edit log), one
// record per line, so that it is written and read a piece at a time and any
// tool can open it:
//
//   {"format":"varnello-shop","version":1,"program":"1.0.2","made":"…","counts":{…},"settings":{…},
//   "Stocks":[
//   {"itemName":"Ring","itemQty":4,"id":1},
//   {"itemName":"Chain","itemQty":2,"id":2}
//   ],
//   "Customers":[
//   ],
//   "Invoices":[
//   ],
//   "Entries":[
//   ],
//   "Counters":[
//   ],
//   "Log":[
//   ]}
//
// A file from before the books ends after "Invoices", and its header counts
// none of them: it is read as it is, and restoring it leaves the books be.
// Each record line is the record exactly as a store's own backup file
// writes it (JSON.stringify of the stored record), in key order, so one
// store's list can be cut out and loaded on its own.
import type { BookStoreName, ShopStoreName, StoreName } from "../store/records";
import { BOOK_STORES, SHOP_STORES, STORE_NAMES } from "../store/records";
import { errorText } from "../lib/outcome";
import { nextTask } from "../lib/nextTask";
import { recordProblem } from "./storeFile";

export const SHOP_FORMAT = "varnello-shop";
export const SHOP_VERSION = 1;

export type StoreCounts = Record<StoreName, number>;
/** The counts a file's header gives: the three stores', and the books' when it holds them. */
export type ShopCounts = StoreCounts & Partial<Record<BookStoreName, number>>;

/** The stores a file with these counts holds, in the order it holds them. */
export const storesOf = (counts: ShopCounts): ShopStoreName[] => [
  ...STORE_NAMES,
  ...BOOK_STORES.filter((store) => counts[store] !== undefined),
];

export interface ShopHeader {
  format: typeof SHOP_FORMAT;
  version: typeof SHOP_VERSION;
  /** The program's version that wrote the file. */
  program: string;
  /** When the backup's snapshot was taken, as ISO text in UTC. */
  made: string;
  counts: ShopCounts;
  /** The shop's settings, as the settings file holds them. */
  settings: object;
}

/** The first line: the header, whose last "}" goes on after the lists. */
export function headerLine(header: ShopHeader): string {
  const { format, version, program, made, counts, settings } = header;
  const text = JSON.stringify({ format, version, program, made, counts, settings });
  return `${text.slice(0, -1)},\n`;
}

/** The lines that open a store's list. */
export const storeOpening = (store: ShopStoreName) => `"${store}":[\n`;

/** The line that closes a store's list, and after the last the whole file. */
export const storeClosing = (last: boolean) => (last ? "]}\n" : "],\n");

/** The records as the file writes them: one a line, a comma after each but the store's last. */
export function recordLines(records: readonly unknown[], first: boolean): string {
  const lines = records.map((record) => JSON.stringify(record)).join(",\n");
  return lines === "" ? "" : first ? lines : `,\n${lines}`;
}

/** Where a store's records are read from: a part at a time, `next(size)` asking for a size. */
export type StoreReader = (
  store: ShopStoreName,
  size: number,
) => AsyncGenerator<unknown[], void, number | undefined>;

/**
 * About how many characters of records the page works on at once: a part
 * is read, turned into text and handed on in one go, so a keystroke waits
 * for at most one part's work.
 */
export const PART_CHARS = 1 << 18;
/** How many records the first part of a store holds, before their size is known. */
const FIRST_PART = 50;
/** At most this many records a part, however small. */
const LARGEST_PART = 5_000;

/**
 * Writes the whole file to `out`, a part of each store at a time. Each
 * store's parts are sized to about PART_CHARS of text from the records seen
 * so far, so that neither a store of small records nor one of large ones
 * holds the page for long.
 */
export async function writeShopFile(
  header: ShopHeader,
  read: StoreReader,
  out: (text: string) => Promise<void>,
): Promise<void> {
  await out(headerLine(header));
  const stores = storesOf(header.counts);
  for (const store of stores) {
    await out(storeOpening(store));
    let written = 0;
    let chars = 0;
    const parts = read(store, FIRST_PART);
    let part = await parts.next();
    while (!part.done) {
      // a part's records are made in one task, and turned into text in the next
      await nextTask();
      const text = recordLines(part.value, written === 0);
      written += part.value.length;
      chars += text.length;
      await out(text);
      const size = Math.round(PART_CHARS / Math.max(1, chars / Math.max(1, written)));
      part = await parts.next(Math.min(LARGEST_PART, Math.max(1, size)));
    }
    if (written !== header.counts[store])
      throw new Error(
        `${store} held ${header.counts[store]} records when the backup began, but ${written} were read`,
      );
    await out((written > 0 ? "\n" : "") + storeClosing(store === stores.at(-1)));
  }
}

/** The longest piece of text handed on at once, in characters (at most 3 MiB as UTF-8). */
export const PIECE_CHARS = 1 << 20;

/**
 * Gathers text into pieces of at most PIECE_CHARS (a text that would make
 * the piece longer starts the next one) and hands each to `send` without
 * waiting for it, up to `inFlight` at a time, so that the next part
 * is read while a piece is on its way. Each text written is whole
 * characters, and a text cut into pieces is never cut inside one (a pair of
 * UTF-16 surrogates), which the other side could not read as UTF-8. The
 * first failure to send stops the rest.
 */
export class PieceSender {
  private parts: string[] = [];
  private length = 0;
  private readonly sending: Promise<void>[] = [];
  private failure: unknown;
  private failed = false;

  constructor(
    private readonly send: (piece: string) => Promise<void>,
    private readonly inFlight = 4,
    private readonly pieceChars = PIECE_CHARS,
  ) {}

  readonly write = async (text: string): Promise<void> => {
    if (this.length > 0 && this.length + text.length > this.pieceChars) await this.sendHeld();
    while (text.length > this.pieceChars) {
      let cut = this.pieceChars;
      const last = text.charCodeAt(cut - 1);
      if (last >= 0xd800 && last <= 0xdbff) cut--;
      await this.start(text.slice(0, cut));
      text = text.slice(cut);
    }
    this.parts.push(text);
    this.length += text.length;
  };

  /** Sends what is left, and waits for every piece to be taken. */
  async close(): Promise<void> {
    if (this.length > 0) await this.sendHeld();
    await Promise.all(this.sending.splice(0));
    this.check();
  }

  /** Sends the text held as one piece: it is never more than a piece. */
  private async sendHeld(): Promise<void> {
    const piece = this.parts.join("");
    this.parts = [];
    this.length = 0;
    await this.start(piece);
  }

  private async start(piece: string): Promise<void> {
    this.check();
    while (this.sending.length >= this.inFlight) await this.sending.shift();
    this.check();
    this.sending.push(
      this.send(piece).catch((error: unknown) => {
        if (!this.failed) [this.failed, this.failure] = [true, error];
      }),
    );
  }

  private check(): void {
    if (this.failed) throw this.failure;
  }
}

/** A part of a store's records as read from a file, with the first one's place in the store's list. */
export interface ShopPart {
  store: ShopStoreName;
  records: object[];
  /** The first record's position in its store's list, from 1. */
  first: number;
}

/** Why a file cannot be read as a whole-shop backup. */
export class ShopFileError extends Error {}

/**
 * The text cut into whole lines, however it came in pieces: the lines of
 * each piece that completed them (a "\r" before the "\n" is dropped), and
 * at the end the last line, if the text does not end with "\n".
 */
export async function* textLines(pieces: AsyncIterable<string>): AsyncGenerator<string[]> {
  let rest = "";
  for await (const piece of pieces) {
    const text = rest + piece;
    const lines: string[] = [];
    let start = 0;
    for (let end = text.indexOf("\n"); end >= 0; end = text.indexOf("\n", start)) {
      lines.push(text.slice(start, end > start && text[end - 1] === "\r" ? end - 1 : end));
      start = end + 1;
    }
    rest = text.slice(start);
    if (lines.length > 0) yield lines;
  }
  if (rest !== "") yield [rest];
}

/**
 * Reads a whole-shop file from its text: first its header, then its
 * records, a part at a time, each checked as a store's own restore checks
 * it. Anything out of place is a ShopFileError that names the line, and the
 * records read until then must be given up.
 */
export class ShopFileReader {
  private lines: string[] = [];
  private at = 0;
  private lineNumber = 0;
  private readonly source: AsyncGenerator<string[]>;
  header?: ShopHeader;

  /**
   * `name` is how the messages name the file; a part is handed on once it
   * holds `partChars` of text, or at the end of its store.
   */
  constructor(
    pieces: AsyncIterable<string>,
    readonly name: string,
    private readonly partChars = PART_CHARS,
  ) {
    this.source = textLines(pieces);
  }

  private wrong(what: string): ShopFileError {
    return new ShopFileError(
      `The file ${this.name} is not a whole varnello shop backup: at line ${this.lineNumber}, ${what}.`,
    );
  }

  private async nextLine(): Promise<string | undefined> {
    while (this.at >= this.lines.length) {
      const more = await this.source.next();
      if (more.done) return undefined;
      [this.lines, this.at] = [more.value, 0];
    }
    this.lineNumber++;
    return this.lines[this.at++];
  }

  /** Reads and checks the header line. */
  async readHeader(): Promise<ShopHeader> {
    const line = await this.nextLine();
    if (line === undefined) {
      this.lineNumber = 1;
      throw this.wrong("the file is empty");
    }
    let header: unknown;
    try {
      header = line.startsWith("{") && line.endsWith(",") ? JSON.parse(`${line.slice(0, -1)}}`) : 0;
    } catch {
      header = 0;
    }
    const { format, version, counts } = (header ?? {}) as Partial<ShopHeader>;
    if (format !== SHOP_FORMAT) throw this.wrong("there is no varnello shop header");
    if (version !== SHOP_VERSION)
      throw new ShopFileError(
        `The file ${this.name} is in format version ${JSON.stringify(version)}, which this program cannot read.`,
      );
    for (const store of SHOP_STORES) {
      const count = (counts as Partial<ShopCounts> | undefined)?.[store];
      const given = count !== undefined || !(BOOK_STORES as readonly string[]).includes(store);
      if (given && (!Number.isInteger(count) || (count as number) < 0))
        throw this.wrong(`the header gives no count of ${store}`);
    }
    this.header = header as ShopHeader;
    return this.header;
  }

  /**
   * The records, store by store, a part at a time (see the constructor).
   * The header must have been read. Ends once the file has been read
   * to its end and every store held the count its header gives.
   */
  async *parts(): AsyncGenerator<ShopPart> {
    try {
      yield* this.records();
    } finally {
      await this.close();
    }
  }

  /** Lets the text's source go (a listed backup's handle), read to its end or not. */
  async close(): Promise<void> {
    await this.source.return(undefined);
  }

  private async *records(): AsyncGenerator<ShopPart> {
    const counts = this.header?.counts;
    if (!counts) throw new Error("the header is read first");
    const stores = storesOf(counts);
    for (const store of stores) {
      const opening = storeOpening(store).trimEnd();
      if ((await this.nextLine()) !== opening) throw this.wrong(`${opening} was expected`);
      const closing = storeClosing(store === stores.at(-1)).trimEnd();
      let position = 0;
      let records: object[] = [];
      let chars = 0;
      // after a record with a comma another must follow; after one without, the list ends
      let expect: "record or end" | "record" | "end" = "record or end";
      for (;;) {
        // a part once its text is large enough, and all the lines read are taken
        if (this.at >= this.lines.length && chars >= this.partChars) {
          yield { store, records, first: position - records.length + 1 };
          [records, chars] = [[], 0];
        }
        const line = await this.nextLine();
        if (line === undefined) throw this.wrong(`the file ends inside ${store}`);
        if (line === closing) {
          if (expect === "record") throw this.wrong("a record was expected after the comma");
          break;
        }
        if (expect === "end") throw this.wrong(`${closing} was expected after the last record`);
        const more = line.endsWith(",");
        if (line.startsWith("]")) throw this.wrong(`${closing} was expected`);
        position++;
        chars += line.length;
        records.push(this.record(store, more ? line.slice(0, -1) : line, position));
        expect = more ? "record" : "end";
      }
      if (records.length > 0) yield { store, records, first: position - records.length + 1 };
      if (position !== counts[store])
        throw new ShopFileError(
          `The file ${this.name} is not whole: its header counts ${counts[store]} records ` +
            `of ${store}, but it holds ${position}.`,
        );
    }
    const after = await this.nextLine();
    if (after !== undefined && (after !== "" || (await this.nextLine()) !== undefined))
      throw this.wrong("nothing was expected after the last list");
  }

  private record(store: ShopStoreName, text: string, position: number): object {
    const which = `record ${position} of ${store} in the file ${this.name}`;
    let record: unknown;
    try {
      record = JSON.parse(text);
    } catch (error) {
      throw this.wrong(`the ${which} is not valid JSON (${errorText(error)})`);
    }
    const problem = recordProblem(store, record, {
      which,
      file: `The file ${this.name}`,
      cannot: "so the shop cannot be restored from it",
    });
    if (problem) throw new ShopFileError(problem);
    return record as object;
  }
}
