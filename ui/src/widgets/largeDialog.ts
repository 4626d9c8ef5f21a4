// Bootstrap keeps a large dialog at 500 pixels below its large breakpoint; the
// shop's window opens at 800, where an invoice or an A5 slip needs the room.
import type { CSSProperties } from "react";

export const LARGE_DIALOG = { "--bs-modal-width": "800px" } as CSSProperties;
