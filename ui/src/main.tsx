import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { BrowserRouter, Route, Routes } from "react-router";
import { AppFrame } from "./frame/AppFrame";
import { ensureBootstrap } from "./frame/bootstrapFallback";
import { SharedStateProvider } from "./frame/SharedStateProvider";
import { ensureSummaries, liveStocks, liveSummaries } from "./store/db";
import "./index.css";
import "./devanagari.css";

await ensureBootstrap();

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <BrowserRouter>
      <SharedStateProvider>
        <Routes>
          <Route path="/*" element={<AppFrame />} />
        </Routes>
      </SharedStateProvider>
    </BrowserRouter>
  </StrictMode>,
);

// Read the registers while the first screen is shown, so that they are
// ready when the shopkeeper opens them. The customers are read as their
// summaries: the whole records, invoices and all, only on the backup page.
liveSummaries.start();
liveStocks.start();
// Stores seeded round the page (by a test) get their summaries now. Should
// the check fail, the summaries stay as they are until the next start.
ensureSummaries().catch(() => {});
