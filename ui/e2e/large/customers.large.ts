// The customer backup of customerBackup.e2e.ts at a busy shop's size.
import { describe } from "vitest";
import { useBrowser } from "../support/browser";
import { restoresAllButTheRepeatedPhones } from "../support/repeatedPhones";

const session = useBrowser();

describe("a customer backup at a busy shop's size", () => {
  restoresAllButTheRepeatedPhones(session, 50_000);
});
