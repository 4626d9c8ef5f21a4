// The page's first script, small on purpose. The build writes the home screen
// into index.html, and the window paints it once the page has loaded; the
// page's code is fetched and run only then, so that its parsing holds back
// no painting, and it takes over the screen as it stands (React hydrates it).
import "./index.css";
import "./devanagari.css";

const root = document.getElementById("root")!;
// Any other path: what the build wrote is not this screen, so it never shows.
if (location.pathname !== "/") {
  root.replaceChildren();
  root.removeAttribute("aria-busy");
}

addEventListener("load", () => {
  void import("./frame/mountPage").then(({ mountPage }) => mountPage(root));
});
