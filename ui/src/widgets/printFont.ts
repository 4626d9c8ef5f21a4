// Every print is drawn in the font that ships inside the program (its faces
// are declared in fonts.css), so it is laid out the same on every machine:
// an amount in words wraps at the same word, a list breaks at the same row.
// The screens keep the machine's own font.

/** The program's font: Latin, the rupee sign and Devanagari, in one design. */
const FAMILY = "Noto Sans Devanagari";
/** The weights a print draws: its text, and its headings and totals in bold. */
const WEIGHTS = ["400", "700"];
/** Long enough for the font to come from the program on a busy machine. */
const FONT_WAIT_MS = 10_000;

/** The style of an element drawn as it prints: in the program's font. */
export const PRINT_FONT = { fontFamily: `"${FAMILY}", sans-serif` } as const;

/**
 * Sets `doc`'s text in the program's font and waits until each face that
 * its text needs has loaded, so that it is laid out in them. The wait is
 * bounded: past it, or if a face fails, the print goes on in whatever font
 * there is, rather than never.
 */
export async function loadPrintFonts(doc: Document): Promise<void> {
  doc.body.style.fontFamily = PRINT_FONT.fontFamily;
  // each face of the family covers a range of characters: load those that
  // the text's characters fall in, and no other
  const characters = [...new Set(doc.body.textContent ?? "")].join("");
  const loaded = Promise.all(
    WEIGHTS.map((weight) => doc.fonts.load(`${weight} 16px "${FAMILY}"`, characters)),
  ).catch(() => undefined);
  let timer: ReturnType<typeof setTimeout> | undefined;
  const late = new Promise((done) => (timer = setTimeout(done, FONT_WAIT_MS)));
  try {
    await Promise.race([loaded, late]);
  } finally {
    clearTimeout(timer);
  }
}
