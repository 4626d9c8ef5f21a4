import { Route, Routes } from "react-router";
import { AppFrame } from "./AppFrame";
import { OpenInvoiceProvider } from "../openInvoice/OpenInvoiceProvider";

/** The whole page below its router: the browser's in the window, a fixed one at build. */
export function PageRoutes() {
  return (
    <OpenInvoiceProvider>
      <Routes>
        <Route path="/*" element={<AppFrame />} />
      </Routes>
    </OpenInvoiceProvider>
  );
}
