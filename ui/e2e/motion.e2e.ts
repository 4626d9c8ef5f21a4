// The dialogs' fade, as a user who has not asked for reduced motion sees it.
// Every other browser test runs with reduced motion, where Bootstrap draws
// no transitions and a dialog is there at once.
import { describe, expect, it } from "vitest";
import { CustomersScreen } from "./screens/CustomersScreen";
import { useBrowser } from "./support/browser";

const session = useBrowser(undefined, "no-preference");

/** The fades of dialogs and their backdrops begun so far. */
function fadesBegun(): Promise<number> {
  return session.page.evaluate(() => (window as unknown as { fades: number }).fades);
}

describe("dialogs with motion", () => {
  it("fade in when they open and out when they close", async () => {
    await session.page.addInitScript(() => {
      const counted = window as unknown as { fades: number };
      counted.fades = 0;
      // (a fade out ends on an element already taken away, so no end is seen)
      document.addEventListener("transitionrun", (event) => {
        const target = event.target as Element;
        if (event.propertyName === "opacity" && target.matches(".modal, .modal-backdrop"))
          counted.fades += 1;
      });
    });
    const screen = new CustomersScreen(session.page);
    await screen.open();

    const form = await screen.openAddForm();
    await expect.poll(fadesBegun).toBeGreaterThanOrEqual(1);
    const opened = await fadesBegun();
    const dialog = session.page.locator(".modal");
    expect(
      await dialog.evaluate((element) => getComputedStyle(element).transitionDuration),
    ).not.toBe("0s");

    await form.close();
    await expect.poll(fadesBegun).toBeGreaterThan(opened);
    expect(session.errors).toEqual([]);
  });
});
