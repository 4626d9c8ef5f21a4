import { describe } from "vitest";
import { useBrowser } from "./support/browser";
import { restoresAllButTheRepeatedPhones } from "./support/repeatedPhones";

const session = useBrowser();

describe("a customer backup with repeated phone numbers", () => {
  restoresAllButTheRepeatedPhones(session, 5_000);
});
