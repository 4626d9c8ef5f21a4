import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { ensureBootstrap } from "./frame/bootstrapFallback";
import "./index.css";

ensureBootstrap();

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <div className="container p-4">
      <h1 className="h3">varnello</h1>
    </div>
  </StrictMode>,
);
