// What the widgets ask of the program's window. The frame provides it, so
// that no widget reaches the host itself; without a provider (a plain
// browser's tests) nothing is asked, and the print dialog keeps its paper.
import { createContext, useContext } from "react";

/** The paper a print is laid out for; "default" leaves the print dialog's own. */
export type Paper = "default" | "a5" | "receipt80";

/** What the host is asked for: a receipt is as long as what it prints. */
export type PaperRequest = { paper: "default" | "a5" } | { paper: "receipt80"; heightMm: number };

export interface WindowHost {
  /**
   * Sets the paper of the print about to go to the print dialog, where the
   * web view takes it from the dialog's page setup; settles once it is set
   * or could not be.
   */
  setPaper: (request: PaperRequest) => Promise<void>;
}

const NO_HOST: WindowHost = { setPaper: async () => {} };

export const WindowHostContext = createContext<WindowHost>(NO_HOST);

export function useWindowHost(): WindowHost {
  return useContext(WindowHostContext);
}
