import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import {
  DEFAULT_SHOP_SETTINGS,
  parseShopSettings,
  readShopSettings,
  SETTINGS_KEY,
  writeShopSettings,
  type ShopSettings,
} from "./settings";

const SHOP: ShopSettings = {
  name: "Asha Jewellers",
  address: "12 Bazaar Road, Jaipur",
  phone: "0141 222333",
  gstin: "08ABCDE1234F1Z5",
  footer: "Thank you, visit again",
  layout: "a5",
  billPrefix: "VA",
  entryPrefix: "VA-R",
};

describe("parseShopSettings", () => {
  test.each<[string, unknown, Partial<ShopSettings>, string | undefined]>([
    ["nothing stored", undefined, {}, undefined],
    ["null", null, {}, undefined],
    ["an empty object", {}, {}, undefined],
    ["every setting", SHOP, SHOP, undefined],
    ["Devanagari kept as written", { name: "आशा ज्वैलर्स" }, { name: "आशा ज्वैलर्स" }, undefined],
    ["members it does not know", { name: "A", colour: "red" }, { name: "A" }, undefined],
    ["each layout", { layout: "receipt80" }, { layout: "receipt80" }, undefined],
    ["an unknown layout", { layout: "A4" }, {}, "Print layout"],
    ["a layout of the object's own prototype", { layout: "toString" }, {}, "Print layout"],
    ["a number for a text", { phone: 141222333, name: "A" }, { name: "A" }, "Phone"],
    ["a text too long", { footer: "x".repeat(301) }, {}, "Footer line"],
    ["two wrong", { gstin: null, layout: 3 }, {}, "GSTIN, Print layout"],
    ["a prefix with a space", { billPrefix: "V A" }, {}, "Bill number prefix"],
    ["a prefix too long", { entryPrefix: "RCPTS" }, {}, "Receipt and payment number prefix"],
    ["the two prefixes alike", { billPrefix: "RC" }, {}, "Bill number prefix"],
  ])("%s", (_, stored, expected, named) => {
    const { settings, notice } = parseShopSettings(stored);
    expect(settings).toEqual({ ...DEFAULT_SHOP_SETTINGS, ...expected });
    if (named === undefined) expect(notice).toBeUndefined();
    else expect(notice).toMatch(new RegExp(`back to their defaults: ${named}\\.$`));
  });

  test.each<unknown>(["text", 42, true, [SHOP]])("%j is no settings object", (stored) => {
    expect(parseShopSettings(stored)).toEqual({
      settings: DEFAULT_SHOP_SETTINGS,
      notice: "The saved shop settings could not be read; the defaults are used.",
    });
  });
});

describe("settings kept by a browser without the host", () => {
  let stored: Map<string, string>;
  beforeEach(() => {
    stored = new Map();
    vi.stubGlobal("localStorage", {
      getItem: (key: string) => stored.get(key) ?? null,
      setItem: (key: string, value: string) => void stored.set(key, value),
    });
  });
  afterEach(() => {
    vi.unstubAllGlobals();
  });

  test("a first start reads the defaults quietly, and what is written reads back", async () => {
    expect(await readShopSettings()).toEqual({
      ok: true,
      value: { settings: DEFAULT_SHOP_SETTINGS },
    });
    expect(await writeShopSettings(SHOP)).toEqual({ ok: true, value: undefined });
    expect(JSON.parse(stored.get(SETTINGS_KEY)!)).toEqual(SHOP);
    expect(await readShopSettings()).toEqual({ ok: true, value: { settings: SHOP } });
  });

  test("a prefix that cannot be used is refused, and nothing is written", async () => {
    expect(await writeShopSettings({ ...SHOP, billPrefix: "VA 1" })).toEqual({
      ok: false,
      reason: expect.stringMatching(/^Bill number prefix: .*only letters, digits/),
    });
    expect(stored.has(SETTINGS_KEY)).toBe(false);
  });

  test("a damaged entry reads as the defaults with a notice", async () => {
    stored.set(SETTINGS_KEY, '{"name": "Asha Jew');
    const read = await readShopSettings();
    expect(read.ok && read.value.settings).toEqual(DEFAULT_SHOP_SETTINGS);
    expect(read.ok && read.value.notice).toMatch(/could not be read/);
  });

  test("a refused write says why and keeps what was stored", async () => {
    stored.set(SETTINGS_KEY, JSON.stringify(SHOP));
    vi.stubGlobal("localStorage", {
      getItem: (key: string) => stored.get(key) ?? null,
      setItem: () => {
        throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      },
    });
    expect(await writeShopSettings({ ...SHOP, name: "B" })).toEqual({
      ok: false,
      reason: "The quota has been exceeded.",
    });
    expect(await readShopSettings()).toEqual({ ok: true, value: { settings: SHOP } });
  });
});

describe("settings kept by the host", () => {
  afterEach(() => {
    vi.unstubAllGlobals();
  });

  function host(answers: Record<string, () => Promise<unknown>>) {
    const calls: [string, object][] = [];
    vi.stubGlobal("window", {
      __varnello: {
        invoke: (command: string, args: object) => {
          calls.push([command, args]);
          return answers[command]();
        },
      },
    });
    return calls;
  }

  test("the host's notice about its file comes before the page's own", async () => {
    host({
      "settings.read": async () => ({
        shop: { name: "Asha", layout: "A4" },
        notice: "The settings file could not be read and was moved aside.",
      }),
    });
    expect(await readShopSettings()).toEqual({
      ok: true,
      value: {
        settings: { ...DEFAULT_SHOP_SETTINGS, name: "Asha" },
        notice:
          "The settings file could not be read and was moved aside. Some saved shop " +
          "settings could not be used and are back to their defaults: Print layout.",
      },
    });
  });

  test("a write hands the host every setting, and a refusal is the reason", async () => {
    const calls = host({
      "settings.write": () => Promise.reject("the settings are too long"),
    });
    expect(await writeShopSettings(SHOP)).toEqual({
      ok: false,
      reason: "the settings are too long",
    });
    expect(calls).toEqual([["settings.write", { shop: SHOP }]]);
  });
});
