import { Route, Routes } from "react-router";
import { AppFrame } from "./AppFrame";
import { OpenInvoiceProvider } from "../openInvoice/OpenInvoiceProvider";
import { callHost, hostAvailable } from "../store/host";
import { WindowHostContext, type WindowHost } from "../widgets/windowHost";

/** What the widgets ask of the program's window; in a plain browser, nothing is asked. */
const WINDOW_HOST: WindowHost = {
  async setPaper(request) {
    if (hostAvailable()) await callHost("print.paper", request);
  },
};

/** The whole page below its router: the browser's in the window, a fixed one at build. */
export function PageRoutes() {
  return (
    <WindowHostContext value={WINDOW_HOST}>
      <OpenInvoiceProvider>
        <Routes>
          <Route path="/*" element={<AppFrame />} />
        </Routes>
      </OpenInvoiceProvider>
    </WindowHostContext>
  );
}
