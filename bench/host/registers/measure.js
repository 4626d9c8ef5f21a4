// Run inside the page by the test build, with the customers already stored:
// times, in the page, until each result can be painted.
const ROWS_SHOWN = () => document.querySelector("table tbody tr[data-index]") !== null;
const frame = () => new Promise((r) => requestAnimationFrame(r));
/** Every step here is given this long at the most: a read of the 10,000 customers included. */
const STEP_MS = 30000;
/** Waits frame by frame until `done` holds; gives how long it took. */
async function framesUntil(done, what) {
  const start = performance.now();
  while (!done()) {
    if (performance.now() - start > STEP_MS) throw new Error(`waited in vain for ${what}`);
    await frame();
  }
  return performance.now() - start;
}
async function timed(act, done, what) {
  act();
  return framesUntil(done, what);
}
const link = (text) => [...document.querySelectorAll("nav a")].find((a) => a.textContent === text);
const setField = (input, value) => {
  const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set;
  setter.call(input, value);
  input.dispatchEvent(new Event("input", { bubbles: true }));
};
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const RUNS = 7;
const result = {};
await framesUntil(() => link("Home"), "the navigation bar");

const nav = [];
for (let run = 0; run < RUNS; run++) {
  link("Home").click();
  await framesUntil(() => !ROWS_SHOWN(), "the home page");
  nav.push(await timed(() => link("Customers").click(), ROWS_SHOWN, "the customers' rows"));
}
result.navigation = { first: nav[0], median: median(nav), worst: Math.max(...nav) };

const add = [];
for (let run = 0; run < RUNS; run++) {
  [...document.querySelectorAll("button")]
    .find((b) => b.textContent === "Add New Customer")
    .click();
  await framesUntil(() => document.querySelector(".modal form"), "the customer form");
  const form = document.querySelector(".modal form");
  setField(
    form.querySelector("#customerName") ?? form.querySelectorAll("input")[0],
    `Bench ${run}`,
  );
  setField(form.querySelector("#customerPhone"), String(7000000000 + run));
  await frame();
  const height = document.querySelector("table").offsetHeight;
  add.push(
    await timed(
      () => form.querySelector("button[type=submit]").click(),
      () => document.querySelector("table").offsetHeight > height,
      "the list with the new customer",
    ),
  );
  await framesUntil(() => !document.querySelector(".modal"), "the form to close");
}
result.add = { median: median(add), worst: Math.max(...add) };

const search = [];
for (let run = 0; run < RUNS; run++) {
  const box = document.querySelector('input[placeholder="Search by phone number"]');
  setField(box, String(9000000000 + Math.floor(((run + 0.5) * 10000) / RUNS)));
  await frame();
  search.push(
    await timed(
      () => document.querySelector("button[aria-label=Search]").click(),
      () => document.querySelectorAll("table tbody tr[data-index]").length === 1,
      "the one customer found",
    ),
  );
  document.querySelector("button[aria-label='Clear search']").click();
  await framesUntil(
    () => document.querySelectorAll("table tbody tr[data-index]").length > 1,
    "the whole list again",
  );
}
result.search = { median: median(search), worst: Math.max(...search) };
return result;
