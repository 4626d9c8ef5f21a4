// The page's screens and the paths that show them. Links and buttons go to
// these absolute paths; the router compares them without regard to case,
// accepts trailing slashes and matches the whole, percent-decoded path.
import type { RouteObject } from "react-router";

export const PATHS = {
  home: "/",
  invoice: "/invoice",
  customers: "/customers",
  stocks: "/stocks",
  history: "/InvoiceHistory",
  dues: "/dues",
  backup: "/BackUp",
  settings: "/settings",
  log: "/log",
} as const;

export type ScreenName = keyof typeof PATHS;

/** The screen table, with no catch-all: an unknown path shows no screen. */
export function screenRoutes(screens: Record<ScreenName, RouteObject["element"]>): RouteObject[] {
  return (Object.keys(PATHS) as ScreenName[]).map((name) => ({
    id: name,
    path: PATHS[name],
    element: screens[name],
  }));
}
