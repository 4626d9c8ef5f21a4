// Drives the real page the way a shopkeeper does, by its visible controls,
// from a test hook script. Each window test script starts with this file.

const sleep = (milliseconds) => new Promise((done) => setTimeout(done, milliseconds));

/** Waits until `check` gives something, and gives it. */
async function until(check, what, milliseconds = 20000) {
  const end = performance.now() + milliseconds;
  for (;;) {
    const found = check();
    if (found) return found;
    if (performance.now() > end) throw new Error(`waited in vain for ${what}`);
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

/** The page's database, once the page has made it. */
async function inventory() {
  await until(() => document.querySelector("nav"), "the page's frame");
  for (let tries = 0; ; tries++) {
    const names = (await indexedDB.databases()).map((d) => d.name);
    if (names.includes("Inventory")) break;
    if (tries > 500) throw new Error("the page made no Inventory database");
    await sleep(10);
  }
  return await new Promise((ok, fail) => {
    const request = indexedDB.open("Inventory");
    request.onsuccess = () => ok(request.result);
    request.onerror = () => fail(new Error(`Inventory does not open: ${request.error}`));
    request.onblocked = () => fail(new Error("Inventory is blocked"));
  });
}

function request(r) {
  return new Promise((ok, fail) => {
    r.onsuccess = () => ok(r.result);
    r.onerror = () => fail(r.error);
  });
}

async function readStore(db, store) {
  return request(db.transaction(store).objectStore(store).getAll());
}

async function putRecords(db, store, records) {
  const tx = db.transaction(store, "readwrite");
  for (const record of records) tx.objectStore(store).put(record);
  await new Promise((ok, fail) => {
    tx.oncomplete = ok;
    tx.onerror = () => fail(tx.error);
  });
}

/** Opens a screen through the navigation bar. */
async function open(link) {
  await click("nav a", link);
}

/** Makes an invoice for the customer with phone `phone`, one piece of `item`, up to its preview. */
async function writeInvoice(phone, item, weight, tunch) {
  await open("Customers");
  const row = await until(
    () =>
      [...document.querySelectorAll("table tbody tr")].find((tr) => tr.textContent.includes(phone)),
    `the customer ${phone}`,
  );
  await click("button", "Make Invoice", row);
  const picker = await until(
    () => document.querySelector(`form[aria-label="Add ${item}"]`),
    "the picker",
  );
  type(picker.querySelector('input[name="quantity"]'), "1");
  picker.querySelector('button[type="submit"]').click();
  const line = await until(() => document.querySelector('input[name="weight"]'), "the new line");
  type(line, weight);
  type(document.querySelector('input[name="tunch"]'), tunch);
  await click("button", "Preview");
  await until(() => document.querySelector(".modal-dialog"), "the preview");
}

/** Adds a customer through the customers screen's form. */
async function addCustomer(name, phone) {
  await open("Customers");
  await click("button", "Add New Customer");
  const dialog = await until(() => document.querySelector(".modal-dialog form"), "the form");
  type(dialog.querySelector("#customerName"), name);
  type(dialog.querySelector("#customerPhone"), phone);
  await click("button", "Add", dialog);
  await until(() => !document.querySelector(".modal-dialog"), "the form to close");
}
