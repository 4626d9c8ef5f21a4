// The text of the tables on screen. Customers' names are often in Devanagari,
// whose vowel signs reach well above and below the line: at 12 px they are
// faint and touch the next line. Printed pages keep their own sizes.
import type { CSSProperties } from "react";

export const SCREEN_TABLE_TEXT: CSSProperties = { fontSize: 14, lineHeight: 1.5 };
