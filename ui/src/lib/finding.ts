// Finding customers by what a shopkeeper remembers of them: any part of the
// name, in Latin or Devanagari letters, whatever the case and however many
// spaces were typed; or, in a box that takes both, the digits of the phone.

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

// The folded form of each stored name, kept while its record is: a search
// runs at every keystroke over thousands of customers.
const folded = new WeakMap<object, string>();

function foldedName(details: FoundDetails | undefined): string {
  if (typeof details !== "object" || details === null) return "";
  let name = folded.get(details);
  if (name === undefined) {
    name = typeof details.name === "string" ? foldName(details.name) : "";
    folded.set(details, name);
  }
  return name;
}

/** Whether the name holds the folded query anywhere; an empty query matches every name. */
export function nameMatches(details: FoundDetails | undefined, query: string): boolean {
  return foldedName(details).includes(query);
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
  name: string;
  digits: string | undefined;
}

export function customerQuery(text: string): CustomerQuery {
  return { name: foldName(text), digits: phoneDigits(text) };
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
