// Finding customers by what a shopkeeper remembers of them: any part of the
// name, in Latin or Devanagari letters, whatever the case and however many
// spaces were typed, and across the two scripts by how the name sounds; or,
// in a box that takes both, the digits of the phone.
import Sanscript from "@indic-transliteration/sanscript";

/** What finding reads of a customer: the stored name and phone, whatever they hold. */
export interface FoundDetails {
  name?: unknown;
  p_no?: unknown;
}

/** Zero-width joiners and non-joiners: they change how Devanagari is drawn, not what it says. */
const JOINERS = /[\u200c\u200d]/g;
const SPACES = /\s+/g;

/** A name as names are compared: one normal form, lower case, no joiners, single spaces, trimmed. */
export function foldName(text: string): string {
  return text.normalize("NFC").toLowerCase().replace(JOINERS, "").replace(SPACES, " ").trim();
}

const DEVANAGARI = /[\u0900-\u097f]/;
const LATIN = /[a-z]/;
/** The dot that makes ज़ of ज: the Latin spellings of such names mostly do without it. */
const NUKTA = /\u093c/g;

/**
 * A name as it sounds, in Latin letters, so that "ramesh" and "रमेश" meet:
 * Devanagari is transliterated (ITRANS, by Sanscript), and then the ways one
 * sound is commonly spelled in Latin letters are made one. The vowel "a" is
 * left out altogether, since Hindi leaves the inherent "a" unsaid where the
 * script writes it (रमेश is "ramesha" letter by letter), and long and short
 * vowels are not told apart (सुनीता, "sunita", "suneeta").
 */
export function soundOf(folded: string): string {
  const latin = DEVANAGARI.test(folded)
    ? Sanscript.t(folded.normalize("NFD").replace(NUKTA, ""), "devanagari", "itrans")
    : folded;
  return (
    latin
      // the nasal mark (anusvara, chandrabindu) as the "n" it is mostly said as
      .replace(/M|\.N/g, "n")
      .toLowerCase()
      .replace(/x/g, "ksh")
      .replace(/ee/g, "i")
      .replace(/oo/g, "u")
      .replace(/w/g, "v")
      .replace(/f/g, "ph")
      .replace(/z/g, "j")
      .replace(/q/g, "k")
      .replace(/a/g, "")
      .replace(/([a-z])\1+/g, "$1")
  );
}

/** A name typed to be found: folded, how it sounds, and which letters it is in. */
export interface NameQuery {
  name: string;
  sound: string;
  latin: boolean;
  devanagari: boolean;
}

export function nameQuery(text: string): NameQuery {
  const name = foldName(text);
  return { name, sound: soundOf(name), latin: LATIN.test(name), devanagari: DEVANAGARI.test(name) };
}

/** A stored name as finding compares it; its sound is worked out when first asked for. */
interface FoldedName {
  name: string;
  sound?: string;
}

// The folded form of each stored name, kept while its record is: a search
// runs at every keystroke over thousands of customers.
const folded = new WeakMap<object, FoldedName>();

function foldedName(details: FoundDetails | undefined): FoldedName {
  if (typeof details !== "object" || details === null) return { name: "" };
  let name = folded.get(details);
  if (name === undefined) {
    name = { name: typeof details.name === "string" ? foldName(details.name) : "" };
    folded.set(details, name);
  }
  return name;
}

/**
 * Whether the name holds the query anywhere; an empty query matches every
 * name. A query in one script also finds a name in the other by its sound
 * ("ramesh" finds "रमेश", and the other way round), once it has a sound of
 * two letters or more.
 */
export function nameMatches(details: FoundDetails | undefined, query: NameQuery): boolean {
  const stored = foldedName(details);
  if (stored.name.includes(query.name)) return true;
  if (query.sound.length < 2) return false;
  const across =
    (query.latin && DEVANAGARI.test(stored.name)) || (query.devanagari && LATIN.test(stored.name));
  if (!across) return false;
  stored.sound ??= soundOf(stored.name);
  return stored.sound.includes(query.sound);
}

/** The digits a query asks for in a phone, when it is digits (and spaces, "+" or "-") alone. */
export function phoneDigits(query: string): string | undefined {
  return /^[\d\s+-]*\d[\d\s+-]*$/.test(query) ? query.replace(/\D/g, "") : undefined;
}

/**
 * A query typed into a box that takes a name or a phone: its folded name,
 * and the digits it asks for in a phone, if it is digits.
 */
export interface CustomerQuery {
  name: NameQuery;
  digits: string | undefined;
}

export function customerQuery(text: string): CustomerQuery {
  return { name: nameQuery(text), digits: phoneDigits(text) };
}

/** Whether the customer's name holds the query, or their phone holds its digits. */
export function customerMatches(details: FoundDetails | undefined, query: CustomerQuery): boolean {
  if (nameMatches(details, query.name)) return true;
  if (query.digits === undefined) return false;
  const phone = details?.p_no;
  return (
    (typeof phone === "string" || typeof phone === "number") &&
    String(phone).replace(/\D/g, "").includes(query.digits)
  );
}
