import type { Locator, Page } from "playwright-core";

/** The settings' fields, by their labels. */
export type SettingsEntry = Partial<
  Record<"Shop name" | "Address" | "Phone" | "GSTIN" | "Footer line", string>
>;

/** The settings screen: the shop's head and footer for prints, and the print layout. */
export class SettingsScreen {
  constructor(readonly page: Page) {}

  async open(): Promise<void> {
    await this.page.goto("/settings");
    await this.shown();
  }

  /** Waits until the settings have been read into the form. */
  async shown(): Promise<void> {
    await this.saveButton.waitFor();
  }

  private get saveButton(): Locator {
    return this.page.getByRole("button", { name: "Save", exact: true });
  }

  private get layoutField(): Locator {
    return this.page.getByLabel("Print layout", { exact: true });
  }

  /** Types into the fields given, leaving the others alone. */
  async fill(entry: SettingsEntry): Promise<void> {
    for (const [label, text] of Object.entries(entry))
      await this.page.getByLabel(label, { exact: true }).fill(text);
  }

  async chooseLayout(name: string): Promise<void> {
    await this.layoutField.selectOption({ label: name });
  }

  /** "Save", until the screen says the settings are saved. */
  async save(): Promise<void> {
    await this.saveButton.click();
    await this.page.getByRole("status").filter({ hasText: "The settings are saved." }).waitFor();
  }

  /** What the fields show, by label, and the layout's name. */
  async values(): Promise<Record<string, string>> {
    const values: Record<string, string> = {};
    for (const label of ["Shop name", "Address", "Phone", "GSTIN", "Footer line"])
      values[label] = await this.page.getByLabel(label, { exact: true }).inputValue();
    values["Print layout"] = await this.layoutField.evaluate(
      (select: HTMLSelectElement) => select.selectedOptions[0].text,
    );
    return values;
  }

  /** The notice about settings that could not be read, if there is one. */
  async notice(): Promise<string | null> {
    const alert = this.page.getByRole("alert");
    return (await alert.count()) > 0 ? alert.innerText() : null;
  }
}
