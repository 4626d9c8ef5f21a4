import { useEffect } from "react";
import { Alert } from "react-bootstrap";
import { useRoutes } from "react-router";
import { DuesPage } from "../accounts/DuesPage";
import { startAutomaticBackups } from "../backup/automatic";
import { BackupPage } from "../backup/BackupPage";
import { CustomersPage } from "../customers/CustomersPage";
import { InvoiceHistoryPage } from "../history/InvoiceHistoryPage";
import { InvoicePage } from "../invoice/InvoicePage";
import { SettingsPage } from "../settings/SettingsPage";
import { StocksPage } from "../stocks/StocksPage";
import { HomePage } from "./HomePage";
import { NavigationBar } from "./NavigationBar";
import { screenRoutes } from "./paths";
import { useSharedState } from "./sharedState";

const SCREENS = screenRoutes({
  home: <HomePage />,
  invoice: <InvoicePage />,
  customers: <CustomersPage />,
  stocks: <StocksPage />,
  history: <InvoiceHistoryPage />,
  dues: <DuesPage />,
  backup: <BackupPage />,
  settings: <SettingsPage />,
});

export function AppFrame() {
  // An unknown path shows the bar and nothing below it.
  const screen = useRoutes(SCREENS);
  // once the first screen is shown (in the program's window only)
  useEffect(startAutomaticBackups, []);
  const { restoredNotice, dismissRestoredNotice } = useSharedState();
  return (
    <div style={{ overflowX: "hidden" }}>
      <NavigationBar />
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
      {screen}
    </div>
  );
}
