// The shop's own settings: its name, address, phone and GSTIN for the head
// of a printed invoice, a footer line, and the print layout. The host keeps
// them in the program's settings file (which the whole-shop backup holds);
// a plain browser keeps them in local storage. Whatever was stored is read
// through parseShopSettings, so a damaged or hand-edited file gives the
// defaults for what cannot be used, with a notice, and never stops a screen.
import { useSyncExternalStore } from "react";
import { callHost, hostAvailable } from "./host";
import { DEFAULT_PREFIXES, prefixProblem } from "./numbers";
import { outcome, type Outcome } from "../lib/outcome";

/** The print layouts, by their stored name, with the name the screens give them. */
export const PRINT_LAYOUTS = {
  standard: "Standard",
  a5: "A5 invoice",
  receipt80: "80 mm receipt",
} as const;
export type PrintLayout = keyof typeof PRINT_LAYOUTS;

export interface ShopSettings {
  name: string;
  address: string;
  phone: string;
  gstin: string;
  /** Printed below the invoice, such as terms or a thank-you. */
  footer: string;
  /** The layout a print starts with. */
  layout: PrintLayout;
  /** Starts every bill number: "VA" gives VA/25-26/0001. */
  billPrefix: string;
  /** Starts every receipt and payment number: "RC" gives RC/25-26/0001. */
  entryPrefix: string;
}

export type PrefixField = "billPrefix" | "entryPrefix";
export type ShopTextField = Exclude<keyof ShopSettings, "layout" | PrefixField>;

/** The two number prefixes, with their labels. */
export const PREFIX_FIELDS: Record<PrefixField, string> = {
  billPrefix: "Bill number prefix",
  entryPrefix: "Receipt and payment number prefix",
};

/**
 * Why the prefixes cannot be used, or undefined: each must be a usable
 * prefix, and the two must differ, or a bill and an entry could share a number.
 */
export function prefixesProblem(settings: Pick<ShopSettings, PrefixField>): string | undefined {
  for (const field of Object.keys(PREFIX_FIELDS) as PrefixField[]) {
    const problem = prefixProblem(settings[field]);
    if (problem) return `${PREFIX_FIELDS[field]}: ${problem}`;
  }
  if (settings.billPrefix === settings.entryPrefix)
    return "The bill and the receipt prefixes must differ, or a bill and a receipt could have the same number.";
  return undefined;
}

/** Each text setting's label and longest length (the host refuses longer texts). */
export const SHOP_TEXT_FIELDS: Record<ShopTextField, { label: string; longest: number }> = {
  name: { label: "Shop name", longest: 100 },
  address: { label: "Address", longest: 300 },
  phone: { label: "Phone", longest: 60 },
  gstin: { label: "GSTIN", longest: 20 },
  footer: { label: "Footer line", longest: 300 },
};
export const LAYOUT_LABEL = "Print layout";

/** What a shop with no settings has: no head, no footer, the invoice table as it always was. */
export const DEFAULT_SHOP_SETTINGS: Readonly<ShopSettings> = {
  name: "",
  address: "",
  phone: "",
  gstin: "",
  footer: "",
  layout: "standard",
  billPrefix: DEFAULT_PREFIXES.invoice,
  entryPrefix: DEFAULT_PREFIXES.entry,
};

export interface ReadSettings {
  settings: ShopSettings;
  /** For the shopkeeper, when what was stored could not all be used. */
  notice?: string;
}

const isLayout = (value: unknown): value is PrintLayout =>
  typeof value === "string" && Object.hasOwn(PRINT_LAYOUTS, value);

/**
 * The settings held in a stored value. Nothing stored gives the defaults
 * quietly; a member of the wrong kind, too long, or an unknown layout gives
 * the default for that setting alone, and a notice naming it. Members the
 * page does not know are left out.
 */
export function parseShopSettings(stored: unknown): ReadSettings {
  const settings = { ...DEFAULT_SHOP_SETTINGS };
  if (stored === undefined || stored === null) return { settings };
  if (typeof stored !== "object" || Array.isArray(stored))
    return {
      settings,
      notice: "The saved shop settings could not be read; the defaults are used.",
    };
  const members = stored as Record<string, unknown>;
  const unusable: string[] = [];
  for (const [field, { label, longest }] of Object.entries(SHOP_TEXT_FIELDS)) {
    const value = members[field];
    if (value === undefined) continue;
    if (typeof value === "string" && value.length <= longest)
      settings[field as ShopTextField] = value;
    else unusable.push(label);
  }
  if (isLayout(members.layout)) settings.layout = members.layout;
  else if (members.layout !== undefined) unusable.push(LAYOUT_LABEL);
  const prefixes = { ...settings };
  for (const [field, label] of Object.entries(PREFIX_FIELDS)) {
    const value = members[field];
    if (value === undefined) continue;
    if (typeof value === "string" && !prefixProblem(value)) prefixes[field as PrefixField] = value;
    else unusable.push(label);
  }
  if (!prefixesProblem(prefixes)) Object.assign(settings, prefixes);
  else if (!unusable.includes(PREFIX_FIELDS.billPrefix)) unusable.push(PREFIX_FIELDS.billPrefix);
  if (unusable.length === 0) return { settings };
  return {
    settings,
    notice: `Some saved shop settings could not be used and are back to their defaults: ${unusable.join(", ")}.`,
  };
}

/** Where a plain browser keeps the settings. */
export const SETTINGS_KEY = "varnello.shopSettings";

interface HostSettings {
  shop: unknown;
  notice: string | null;
}

/** Reads the stored settings: from the host's settings file, or in a plain browser from local storage. */
export async function readShopSettings(): Promise<Outcome<ReadSettings>> {
  if (hostAvailable()) {
    const read = await callHost<HostSettings>("settings.read");
    if (!read.ok) return read;
    const parsed = parseShopSettings(read.value?.shop);
    const notices = [read.value?.notice, parsed.notice].filter(Boolean);
    return { ok: true, value: notices.length ? { ...parsed, notice: notices.join(" ") } : parsed };
  }
  return outcome(async () => {
    const text = localStorage.getItem(SETTINGS_KEY);
    if (text === null) return parseShopSettings(undefined);
    let stored: unknown;
    try {
      stored = JSON.parse(text);
    } catch {
      stored = text; // no JSON: unreadable, as any other wrong value
    }
    return parseShopSettings(stored);
  });
}

/** Stores the settings, all of them at once. */
export async function writeShopSettings(settings: ShopSettings): Promise<Outcome> {
  const problem = prefixesProblem(settings);
  if (problem) return { ok: false, reason: problem };
  const shop: ShopSettings = { ...settings };
  const written = hostAvailable()
    ? await callHost<null>("settings.write", { shop })
    : await outcome(async () => localStorage.setItem(SETTINGS_KEY, JSON.stringify(shop)));
  if (!written.ok) return written;
  publish({ settings: shop });
  return { ok: true, value: undefined };
}

// The settings as read once for the page's life, and kept current by every write.
let current: ReadSettings | undefined;
let reading: Promise<void> | undefined;
const listeners = new Set<() => void>();

function publish(next: ReadSettings) {
  current = next;
  for (const listener of listeners) listener();
}

async function readOnce() {
  const read = await readShopSettings();
  publish(
    read.ok
      ? read.value
      : {
          settings: { ...DEFAULT_SHOP_SETTINGS },
          notice: `The shop settings could not be read (${read.reason}); the defaults are used.`,
        },
  );
}

function subscribe(listener: () => void) {
  listeners.add(listener);
  reading ??= readOnce();
  return () => {
    listeners.delete(listener);
  };
}

/**
 * The shop's settings, read when a screen first needs them; undefined until
 * they have been read.
 */
export function useShopSettings(): ReadSettings | undefined {
  return useSyncExternalStore(subscribe, () => current);
}

/** The shop's settings as a write needs them: read once, then as kept current. */
export async function currentShopSettings(): Promise<ShopSettings> {
  await (reading ??= readOnce());
  return current?.settings ?? { ...DEFAULT_SHOP_SETTINGS };
}
