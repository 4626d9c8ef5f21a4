import type { Locator } from "playwright-core";
import { nextPrint, type Printed } from "../support/printed";
import { Dialog } from "./Dialog";
import { exportFrom, type Downloaded } from "./exportMenu";
import { typedDay } from "./typedDay";

/** A customer's statement: from the register's Invoices dialog, or from the dues list. */
export class StatementDialog extends Dialog {
  protected get dialog(): Locator {
    const title = this.page.locator(".modal-title", { hasText: /^Statement$/ });
    return this.page.getByRole("dialog").filter({ has: title });
  }

  /** The customer's name and phone above the statement. */
  heading(): Promise<string> {
    return this.dialog.locator("form").innerText();
  }

  /**
   * The rows drawn, each as its cells' texts: an invoice's twelve, and for
   * the opening, an Adjusted and the closing row ["", label, fine, cash].
   */
  async rows(): Promise<string[][]> {
    await this.dialog.locator("table tbody tr[data-index]").first().waitFor();
    return this.dialog
      .locator("table tbody tr[data-index]")
      .evaluateAll((trs) =>
        trs.map((tr) =>
          [...tr.querySelectorAll("td")].map((td) => (td.textContent ?? "").replace(/\s+/g, " ")),
        ),
      );
  }

  /** How many rows the statement draws: none for a refused range. */
  rowCount(): Promise<number> {
    return this.dialog.locator("table tbody tr[data-index]").count();
  }

  /** Why the range typed is refused; the empty text when it is taken. */
  async refusal(): Promise<string> {
    const alert = this.dialog.getByRole("alert");
    return (await alert.count()) ? alert.innerText() : "";
  }

  /** Types the range's days ("2023-12-07", typed as 07/12/2023); an empty text leaves that end open. */
  async range(from: string, to: string): Promise<void> {
    await this.dialog.getByLabel("From", { exact: true }).fill(typedDay(from));
    await this.dialog.getByLabel("To", { exact: true }).fill(typedDay(to));
  }

  /** Exports the statement over its range, in the format chosen. */
  export(format: "xlsx" | "csv"): Promise<Downloaded> {
    return exportFrom(this.page, this.dialog, "Export", format);
  }

  /** "Print", and what the print dialog is handed. */
  async print(): Promise<Printed> {
    const printed = await nextPrint(this.page);
    await this.dialog.getByRole("button", { name: "Print" }).click();
    return printed();
  }

  /** Back to the list of invoices, in the register's dialog. */
  async invoices(): Promise<void> {
    await this.dialog.getByRole("button", { name: "Invoices" }).click();
  }

  async close(): Promise<void> {
    await this.dialog.locator(".modal-footer").getByRole("button", { name: "Close" }).click();
    await this.closed();
  }
}
