// Drives the real page the way a shopkeeper does, by its visible controls,
// from a test hook script. Each window test script starts with the page's
// database helpers (ui/e2e/support/inventoryInPage.js), then this file.

const sleep = (milliseconds) => new Promise((done) => setTimeout(done, milliseconds));

/**
 * A step in the window: a click or a keystroke until the page shows what
 * follows (a row, a dialog, the next screen), on a small store. In the
 * browser tests under load the slowest such step took 1.6 s; the web view
 * under Xvfb is given about six times that. A step over a large store
 * passes its own bound to until().
 */
const STEP_MS = 10000;

/** Waits until `check` gives something, `milliseconds` at the most, and gives it. */
async function until(check, what, milliseconds = STEP_MS) {
  const end = performance.now() + milliseconds;
  for (;;) {
    const found = check();
    if (found) return found;
    if (performance.now() > end) throw new Error(`waited ${milliseconds} ms in vain for ${what}`);
    await sleep(10);
  }
}

/** The first element matching `selector` whose text is `text`. */
function withText(selector, text, within = document) {
  return [...within.querySelectorAll(selector)].find((e) => e.textContent.trim() === text);
}

async function click(selector, text, within = document) {
  (await until(() => withText(selector, text, within), `"${text}"`)).click();
}

/** Types into a field as the keyboard would: the screen hears of it. */
function type(field, text) {
  const prototype = Object.getPrototypeOf(field);
  Object.getOwnPropertyDescriptor(prototype, "value").set.call(field, text);
  field.dispatchEvent(new Event("input", { bubbles: true }));
}

/**
 * The page's frame, once the page's code has taken over the home screen
 * written into the page at build: until then a click does nothing.
 */
async function answering() {
  await until(
    () => document.querySelector("nav") && !document.querySelector("#root[aria-busy]"),
    "the page's frame",
  );
}

/**
 * The page's database, once the page shows its frame. The helpers that read
 * and write it (readStore, putRecords, ...) come from
 * ui/e2e/support/inventoryInPage.js, put in front of this file.
 */
async function inventory() {
  await answering();
  return openInventory();
}

/**
 * The open dialog (the last one opened) once it has faded in, as the
 * shopkeeper first sees it. A script that closes a dialog still fading in
 * leaves it on the page, faded out but never removed, which no person's
 * hands are quick enough to do.
 */
async function shownDialog(what) {
  const modal = await until(
    () =>
      [...document.querySelectorAll(".modal.show")]
        .reverse()
        .find((shown) => getComputedStyle(shown).opacity === "1"),
    what,
  );
  return modal.querySelector(".modal-dialog");
}

/** Opens a screen through the navigation bar. */
async function open(link) {
  await answering();
  await click("nav a", link);
}

/** Chooses the option that reads `text` in a select, as the user would. */
function choose(select, text) {
  const option = [...select.options].find((o) => o.text === text);
  if (!option) throw new Error(`no option "${text}" to choose`);
  Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, "value").set.call(
    select,
    option.value,
  );
  select.dispatchEvent(new Event("change", { bubbles: true }));
}

/** The Customers screen opened, and the row of the customer with phone `phone`. */
async function customerRow(phone) {
  await open("Customers");
  return until(
    () =>
      [...document.querySelectorAll("table tbody tr")].find((tr) => tr.textContent.includes(phone)),
    `the customer ${phone}`,
  );
}

/** "Make Invoice" for the customer with phone `phone`: the invoice page, for them. */
async function chooseCustomer(phone) {
  await click("button", "Make Invoice", await customerRow(phone));
}

/** Types `quantity` pieces of `item` in the picker and presses its "Add", waiting for nothing. */
async function pick(item, quantity) {
  const picker = await until(
    () => document.querySelector(`form[aria-label="Add ${item}"]`),
    "the picker",
  );
  type(picker.querySelector('input[name="quantity"]'), quantity);
  picker.querySelector('button[type="submit"]').click();
}

/** Makes an invoice for the customer with phone `phone`, one piece of `item`, up to its preview. */
async function writeInvoice(phone, item, weight, tunch) {
  await chooseCustomer(phone);
  await pick(item, "1");
  const line = await until(() => document.querySelector('input[name="weight"]'), "the new line");
  type(line, weight);
  type(document.querySelector('input[name="tunch"]'), tunch);
  await click("button", "Preview");
  await shownDialog("the preview");
}

/** Adds a customer through the customers screen's form. */
async function addCustomer(name, phone) {
  await open("Customers");
  await click("button", "Add New Customer");
  const dialog = (await shownDialog("the form")).querySelector("form");
  type(dialog.querySelector("#customerName"), name);
  type(dialog.querySelector("#customerPhone"), phone);
  await click("button", "Add", dialog);
  await until(() => !document.querySelector(".modal-dialog"), "the form to close");
}

/**
 * Tells the test something as the page goes on, after the script's result
 * too: the hook reports `value` as a "note" event.
 */
function note(value) {
  window.webkit.messageHandlers.varnelloTestNote.postMessage(value);
}

/**
 * From now on, notes each text the page's progress shows ({ progress:
 * "Storing the records: 2,000 of 10,000" }), as it shows it, and "" once
 * it is gone.
 */
function noteProgress() {
  let shown = "";
  const look = () => {
    const text =
      document.querySelector('[role="status"][aria-label="Progress"] .small')?.textContent ?? "";
    if (text === shown) return;
    shown = text;
    note({ progress: text });
  };
  new MutationObserver(look).observe(document.body, {
    subtree: true,
    childList: true,
    characterData: true,
  });
  look();
}
