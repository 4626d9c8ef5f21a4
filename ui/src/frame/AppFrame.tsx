import { lazy, Suspense, useEffect, type ComponentType } from "react";
import { Alert } from "react-bootstrap";
import { useRoutes } from "react-router";
import { startAutomaticBackups } from "../backup/automatic";
import { afterFirstPaint, readRegisters } from "./firstPaint";
import { HomePage } from "../home/HomePage";
import { NavigationBar } from "./NavigationBar";
import { SummariesMendNotice } from "./SummariesMendNotice";
import { screenRoutes } from "../lib/paths";
import { useOpenInvoice } from "../openInvoice/openInvoice";

/**
 * A screen whose code is not in the page's first script: it is fetched once
 * the first screen has been painted, or when it is first shown, if sooner.
 */
function laterScreen<K extends string>(
  load: () => Promise<{ [name in K]: ComponentType }>,
  name: K,
) {
  const Screen = lazy(() =>
    load().then((module): { default: ComponentType } => ({ default: module[name] })),
  );
  return { element: <Screen />, load };
}

const LATER = {
  invoice: laterScreen(() => import("../invoice/InvoicePage"), "InvoicePage"),
  customers: laterScreen(() => import("../customers/CustomersPage"), "CustomersPage"),
  stocks: laterScreen(() => import("../stocks/StocksPage"), "StocksPage"),
  history: laterScreen(() => import("../history/InvoiceHistoryPage"), "InvoiceHistoryPage"),
  dues: laterScreen(() => import("../accounts/DuesPage"), "DuesPage"),
  backup: laterScreen(() => import("../backup/BackupPage"), "BackupPage"),
  settings: laterScreen(() => import("../settings/SettingsPage"), "SettingsPage"),
  log: laterScreen(() => import("../log/LogPage"), "LogPage"),
};

const SCREENS = screenRoutes({
  home: <HomePage />,
  invoice: LATER.invoice.element,
  customers: LATER.customers.element,
  stocks: LATER.stocks.element,
  history: LATER.history.element,
  dues: LATER.dues.element,
  backup: LATER.backup.element,
  settings: LATER.settings.element,
  log: LATER.log.element,
});

/** Once the first screen is painted: the registers, and every other screen's code. */
function afterFirstScreen() {
  readRegisters();
  for (const screen of Object.values(LATER)) void screen.load();
}

export function AppFrame() {
  // An unknown path shows the bar and nothing below it.
  const screen = useRoutes(SCREENS);
  // once the first screen is shown (in the program's window only)
  useEffect(startAutomaticBackups, []);
  useEffect(() => afterFirstPaint(afterFirstScreen), []);
  const { restoredNotice, dismissRestoredNotice } = useOpenInvoice();
  return (
    <div style={{ overflowX: "hidden" }}>
      <NavigationBar />
      <SummariesMendNotice />
      {restoredNotice && (
        <Alert
          variant="info"
          dismissible
          onClose={dismissRestoredNotice}
          className="m-2 py-2"
          role="status"
        >
          {restoredNotice}
        </Alert>
      )}
      {/* nothing below the bar while a screen's code is fetched, a moment at most */}
      <Suspense fallback={null}>{screen}</Suspense>
    </div>
  );
}
