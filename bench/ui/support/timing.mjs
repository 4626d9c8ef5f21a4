// Timing in the page itself, so that the figures leave out the test driver's
// round trips.

/**
 * Runs `act` in the page and times it until `done` holds at an animation
 * frame, that is until the result can be painted.
 */
export function timeInPage(page, act, done) {
  return page.evaluate(
    ({ act, done }) =>
      new Promise((resolve, reject) => {
        const perform = new Function(act);
        const finished = new Function(`return (${done});`);
        const start = performance.now();
        perform();
        const check = () => {
          if (performance.now() - start > 30_000) reject(new Error(`never true: ${done}`));
          else if (finished()) resolve(performance.now() - start);
          else requestAnimationFrame(check);
        };
        requestAnimationFrame(check);
      }),
    { act, done },
  );
}

/** Prints the median and the worst of `times` against the goal. */
export function summary(label, times, goalMs) {
  const sorted = [...times].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  const worst = sorted[sorted.length - 1];
  const verdict = median < goalMs ? "ok" : "OVER GOAL";
  if (process.env.BENCH_ALL) console.log(times.map((t) => t.toFixed(0)).join(" "));
  console.log(
    `${label.padEnd(48)} median ${median.toFixed(0).padStart(5)} ms   worst ${worst
      .toFixed(0)
      .padStart(5)} ms   goal < ${goalMs} ms   ${verdict}`,
  );
}
