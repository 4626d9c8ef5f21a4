import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { BrowserRouter, Route, Routes } from "react-router";
import { AppFrame } from "./frame/AppFrame";
import { SharedStateProvider } from "./frame/SharedStateProvider";
import "./index.css";
import "./devanagari.css";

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
