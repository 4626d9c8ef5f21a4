// Run inside the page by the test build, with the customers already stored:
// times, in the page, until each result can be painted.
const ROWS_SHOWN = () => document.querySelector("table tbody tr[data-index]") !== null;
const frame = () => new Promise((r) => requestAnimationFrame(r));
async function timed(act, done) {
  const start = performance.now();
  act();
  while (!done()) {
    if (performance.now() - start > 30000) throw new Error("never shown");
    await frame();
  }
  return performance.now() - start;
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
while (!link("Home")) await frame();

const nav = [];
for (let run = 0; run < RUNS; run++) {
  link("Home").click();
  while (ROWS_SHOWN()) await frame();
  nav.push(await timed(() => link("Customers").click(), ROWS_SHOWN));
}
result.navigation = { first: nav[0], median: median(nav), worst: Math.max(...nav) };

const add = [];
for (let run = 0; run < RUNS; run++) {
  [...document.querySelectorAll("button")]
    .find((b) => b.textContent === "Add New Customer")
    .click();
  while (!document.querySelector(".modal form")) await frame();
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
    ),
  );
  while (document.querySelector(".modal")) await frame();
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
    ),
  );
  document.querySelector("button[aria-label='Clear search']").click();
  while (document.querySelectorAll("table tbody tr[data-index]").length <= 1) await frame();
}
result.search = { median: median(search), worst: Math.max(...search) };
return result;
