// The page's first script, small on purpose. The build writes the home screen
// into index.html, and the window paints it; only then is the page's code
// fetched and run, so that its parsing holds back no painting, and it takes
// over the screen as it stands (React hydrates it).
import "./index.css";
import "./fonts.css";
import "./narrowWindow.css";

const root = document.getElementById("root")!;
// Any other path: what the build wrote is not this screen, so it never shows.
if (location.pathname !== "/") {
  root.replaceChildren();
  root.removeAttribute("aria-busy");
}

let started = false;
function start() {
  if (started) return;
  started = true;
  void import("./frame/mountPage").then(({ mountPage }) => mountPage(root));
}
addEventListener("load", () => {
  // once the frame after the load has been painted
  requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(start, 0)));
  // a page that is not shown gets no frames
  setTimeout(start, 1000);
});
