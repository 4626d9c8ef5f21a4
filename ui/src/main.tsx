import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { BrowserRouter, Route, Routes } from "react-router";
import { AppFrame } from "./frame/AppFrame";
import { ensureBootstrap } from "./frame/bootstrapFallback";
import { SharedStateProvider } from "./frame/SharedStateProvider";
import { liveCustomers, liveStocks } from "./store/db";
import "./index.css";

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
// ready when the shopkeeper opens them.
liveCustomers.start();
liveStocks.start();
