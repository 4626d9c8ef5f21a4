import { matchRoutes } from "react-router";
import { describe, expect, it } from "vitest";
import { PATHS, screenRoutes, type ScreenName } from "./paths";

const names = Object.fromEntries(Object.keys(PATHS).map((name) => [name, name])) as Record<
  ScreenName,
  string
>;

function screenAt(pathname: string): string | undefined {
  return matchRoutes(screenRoutes(names), pathname)?.[0].route.id;
}

describe("the screen shown for a path", () => {
  it.each([
    ["/", "home"],
    ["//", "home"],
    ["/invoice", "invoice"],
    ["/Invoice", "invoice"],
    ["/INVOICE", "invoice"],
    ["/invoice/", "invoice"],
    ["/invoice//", "invoice"],
    ["/%69nvoice", "invoice"],
    ["/customers", "customers"],
    ["/stocks", "stocks"],
    ["/InvoiceHistory", "history"],
    ["/invoicehistory", "history"],
    ["/dues", "dues"],
    ["/Dues/", "dues"],
    ["/BackUp", "backup"],
    ["/backup", "backup"],
    ["/settings", "settings"],
    ["/Settings/", "settings"],
  ])("%s shows %s", (path, screen) => {
    expect(screenAt(path)).toBe(screen);
  });

  it.each(["/invoice/extra", "/index.html", "/setting", "/invoices", "/stocks/1"])(
    "%s shows no screen",
    (path) => {
      expect(screenAt(path)).toBeUndefined();
    },
  );
});
