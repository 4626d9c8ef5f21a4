import { useShopSettings } from "../store/settings";
import { SettingsForm } from "./SettingsForm";

/** The shop's own settings: its head and footer on printed invoices, and their layout. */
export function SettingsPage() {
  const read = useShopSettings();
  return (
    <div className="container my-3" style={{ maxWidth: 720 }}>
      <h3 className="mb-3">Settings</h3>
      {read?.notice && (
        <div className="alert alert-warning py-2" role="alert">
          {read.notice}
        </div>
      )}
      {read ? <SettingsForm saved={read.settings} /> : <p>Reading the settings…</p>}
    </div>
  );
}
