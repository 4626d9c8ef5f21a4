import { Route, Routes } from "react-router";
import { AppFrame } from "./AppFrame";
import { SharedStateProvider } from "./SharedStateProvider";

/** The whole page below its router: the browser's in the window, a fixed one at build. */
export function PageRoutes() {
  return (
    <SharedStateProvider>
      <Routes>
        <Route path="/*" element={<AppFrame />} />
      </Routes>
    </SharedStateProvider>
  );
}
