// The test build of varnello in a real window under Xvfb, each test with a
// throwaway home folder. The page is whatever the page's build folder holds;
// the tests only rely on index.html, its module script and the element
// "root", and bring their own page content through the test hook's script.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "host_process.hpp"

namespace varnello::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The message box title and the about answer are compared with this name; the window title and
// WM_CLASS are compared with "varnello" instead, so the two are not interchangeable.
constexpr std::string_view product_name = "kelvora_shop_management_software";

// Another program's window with a file and some text to drag (drag_source).
class DragSource {
 public:
  // The constructor returns only after the child has written to its stdout or closed it, so a test
  // can start dragging right after the declaration. If the pipe or the fork fails, pid_ stays -1
  // and the destructor has nothing to end.
  DragSource() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // The child's stdout must become the pipe before execl, since the new program inherits its
      // descriptors and announces itself there.
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      execl(VARNELLO_DRAG_SOURCE, VARNELLO_DRAG_SOURCE, nullptr);
      // Reached only when execl fails. _exit leaves without running the exit handlers or flushing
      // the stdio buffers that fork copied from the test process.
      _exit(127);
    }
    // The parent has to drop its own write end. While it is open, a child that dies without a word
    // would never give the read below an end of file, and the test would hang.
    close(fds[1]);
    char ready[8] = {};
    // Blocks until the first bytes arrive. A child that ends early gives 0 bytes, and the
    // constructor returns just the same.
    [[maybe_unused]] const auto got = read(fds[0], ready, sizeof ready - 1);  // "ready\n"
    close(fds[0]);
  }
  ~DragSource() {
    // The guard matters because kill with -1 would signal every process this user may signal, not
    // just the drag source.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Waiting after the signal collects the child, so no zombie stays behind and its window does
    // not outlive the test that made it.
    waitpid(pid_, nullptr, 0);
  }

 private:
  // Positive only in the parent after a successful fork; any other value means there is no process
  // to end.
  pid_t pid_ = -1;
};

// GoogleTest builds a new fixture for each test, so no test sees another's home folder or process.
// A test either calls run_script(), which starts the host and waits for the script's value, or
// fills `host` itself when it needs other settings or has to act while the page runs.
class WindowTest : public ::testing::Test {
 protected:
  // Runs `script` in the page once it has loaded and returns its value.
  json run_script(const std::string& script, HookSettings settings = {}) {
    // Makes the host end by itself once the script has returned, so a test can follow with
    // wait_exit() instead of stop(). emplace does not replace an entry that is already there, so a
    // caller's own value for this key wins.
    settings.emplace("VARNELLO_TEST_EXIT", "after-script");
    // A second call in the same test replaces the previous process but keeps the same home folder,
    // which the IndexedDB test relies on.
    host = start_with_script(home, "script.js", script, std::move(settings));
    return result();
  }

  // Dereferences `host`, so the process must have been started first.
  json result() { return script_result(*host); }

  // Declared before `host` and therefore destroyed after it: the process object goes first, while
  // the folder it was given still exists.
  ThrowawayHome home;
  std::unique_ptr<HostProcess> host;
};

TEST_F(WindowTest, OpensTheMainWindowTitledVarnelloAt800By600) {
  host = std::make_unique<HostProcess>(home, std::map<std::string, std::string>{});
  // This event is the host's own account of its window. The xwininfo and xprop checks further down
  // ask the X server, so a host that reports one thing and shows another fails.
  const auto shown = host->wait_for("window");
  ASSERT_TRUE(shown) << host->error_output();
  EXPECT_EQ(shown->at("title"), "varnello");
  EXPECT_EQ(shown->at("role"), "main");
  EXPECT_EQ(shown->at("resizable"), true);
  EXPECT_EQ(shown->at("decorated"), true);
  ASSERT_TRUE(host->wait_for("loaded"));

  // What the X server sees.
  const auto id = main_window_id();
  ASSERT_FALSE(id.empty());
  const auto geometry = command_output("xwininfo -id " + id);
  // The newline is part of the match: without it "Width: 800" would also be found in "Width:
  // 8000".
  EXPECT_NE(geometry.find("Width: 800\n"), std::string::npos) << geometry;
  EXPECT_NE(geometry.find("Height: 600\n"), std::string::npos) << geometry;
  const auto properties =
      command_output("xprop -id " + id + " WM_CLASS WM_WINDOW_ROLE _NET_WM_ICON");
  // xprop prints two strings for WM_CLASS, the instance and the class. The match ends after the
  // first, so only the instance name is checked here.
  EXPECT_NE(properties.find("WM_CLASS(STRING) = \"varnello\""), std::string::npos) << properties;
  EXPECT_NE(properties.find("WM_WINDOW_ROLE(STRING) = \"main\""), std::string::npos);
  EXPECT_NE(properties.find("Icon (16 x 16)"), std::string::npos);

  EXPECT_EQ(host->stop(), 0);
}

TEST_F(WindowTest, ServesThePageThroughItsSchemeAndRunsItsModuleScript) {
  // The script is the body of an async function, so it may await and return. It waits at most 100
  // times 50 ms, about 5 seconds, for the page to come up, then fetches the module script again
  // because only a fetch lets it read the response headers.
  const auto page = run_script(R"js(
    const module = document.querySelector('script[type="module"]');
    const root = document.getElementById("root");
    // the home screen is written into the page; the script takes it over
    const running = () => root.childElementCount > 0 && !root.hasAttribute("aria-busy");
    for (let i = 0; i < 100 && !running(); i++)
      await new Promise((r) => setTimeout(r, 50));
    const script = await fetch(module.src);
    const screen = await fetch("/customers");
    return {
      address: location.href,
      secure: isSecureContext,
      module: module.src,
      mounted: running(),
      scriptType: script.headers.get("content-type"),
      allowOrigin: script.headers.get("access-control-allow-origin"),
      policy: script.headers.get("content-security-policy"),
      screenType: screen.headers.get("content-type"),
      screenIsThePage: (await screen.text()).includes('<div id="root"'),
    };
  )js");
  EXPECT_EQ(page["address"], "varnello://app/");
  EXPECT_EQ(page["secure"], true);
  EXPECT_TRUE(page["module"].get<std::string>().starts_with("varnello://app/assets/")) << page;
  EXPECT_EQ(page["mounted"], true) << "the page's script put nothing into #root";
  EXPECT_EQ(page["scriptType"], "text/javascript");
  EXPECT_EQ(page["allowOrigin"], "varnello://app");
  // headers.get() gives null for a header that is absent, which arrives here as JSON null: the
  // script's response must carry no policy of its own.
  EXPECT_EQ(page["policy"], nullptr);
  EXPECT_EQ(page["screenType"], "text/html");
  // /customers is a screen of the page. The host must answer it with the page itself, recognised
  // by its root element, or a reload on that screen would have nothing to load.
  EXPECT_EQ(page["screenIsThePage"], true);
  EXPECT_EQ(host->wait_exit(), 0);
}

TEST_F(WindowTest, TheFirstScreenWaitsForNoNetworkAndNoFontItDoesNotDraw) {
  // Waits up to 200 times 25 ms for the navigation links, then another 500 ms so that a font or
  // sheet requested late still shows up in the lists. Inline sheets have a null href and are
  // filtered out.
  const auto page = run_script(R"js(
    for (let i = 0; i < 200 && !document.querySelector("nav .nav-link"); i++)
      await new Promise((r) => setTimeout(r, 25));
    await new Promise((r) => setTimeout(r, 500));
    return {
      sheets: [...document.styleSheets].map((sheet) => sheet.href).filter(Boolean),
      bootstrap: getComputedStyle(document.documentElement).getPropertyValue("--bs-blue").trim(),
      fonts: [...document.fonts].map((font) => `${font.family} ${font.weight}: ${font.status}`),
    };
  )js");
  // Bootstrap's sheet ships inside the program, so offline the page looks the same
  EXPECT_EQ(page["bootstrap"], "#0d6efd") << page;
  // Without this check a missing list would pass unnoticed, because looping over a JSON null runs
  // zero times.
  ASSERT_TRUE(page["sheets"].is_array()) << page;
  for (const auto& sheet : page["sheets"])
    EXPECT_TRUE(sheet.get<std::string>().starts_with("varnello://app/assets/")) << sheet;
  // the home screen draws nothing in the program's own font: it fetches none
  for (const auto& font : page["fonts"])
    EXPECT_TRUE(font.get<std::string>().ends_with(": unloaded")) << font;
  EXPECT_EQ(host->wait_exit(), 0);
}

TEST_F(WindowTest, AReloadAtAScreenPathLoadsThePageAgain) {
  // pushState changes the address without loading anything, so it is the reload that makes the
  // host answer /customers. The first "loaded" event belongs to the start page and the second to
  // the reload.
  host = std::make_unique<HostProcess>(
      home, std::map<std::string, std::string>{
                {"VARNELLO_TEST_SCRIPT",
                 home.write_file("reload.js",
                                 "history.pushState({}, '', '/customers'); location.reload();")
                     .string()}});
  const auto loads = host->wait_for_count("loaded", 2);
  ASSERT_EQ(loads.size(), 2u) << json(host->events()).dump();
  EXPECT_EQ(loads[1]["address"], "varnello://app/customers");
  EXPECT_TRUE(host->events_named("load-failed").empty());
  EXPECT_EQ(host->stop(), 0);
}

TEST_F(WindowTest, IndexedDbWrittenInOneRunIsThereInTheNextInsideTheProfile) {
  // Both runs put this in front of their script. The version is 1 each time, so onupgradeneeded
  // creates the store in the first run and is not called in the second if the database survived.
  const std::string open = R"js(
    const db = await new Promise((ok, fail) => {
      const request = indexedDB.open("Probe", 1);
      request.onupgradeneeded = () => request.result.createObjectStore("Customers", { keyPath: "id" });
      request.onsuccess = () => ok(request.result);
      request.onerror = () => fail(String(request.error));
    });
  )js";
  // The script waits for the transaction to complete, not just for put() to succeed, because only
  // then is the record committed and the process free to end.
  EXPECT_EQ(run_script(open + R"js(
    await new Promise((ok, fail) => {
      const tx = db.transaction("Customers", "readwrite");
      tx.objectStore("Customers").put({ id: "c1", name: "Asha", fine: "12.500" });
      tx.oncomplete = ok;
      tx.onerror = () => fail(String(tx.error));
    });
    db.close();
    return "written";
  )js"),
            "written");
  // The first process must be gone before the second one opens the same profile.
  ASSERT_EQ(host->wait_exit(), 0);

  // Finding the record again would not show where it was kept, so the profile folder is searched
  // for a path containing "indexeddb", in lower case.
  bool in_profile = false;
  for (const auto& entry : fs::recursive_directory_iterator(home.profile()))
    in_profile |= entry.path().string().find("indexeddb") != std::string::npos;
  EXPECT_TRUE(in_profile) << "nothing of IndexedDB under " << home.profile();

  // A missing record gives undefined, which the script turns into null so that it still comes back
  // as a JSON value and fails the comparison plainly. The fine is stored as text, which keeps its
  // trailing zeros.
  EXPECT_EQ(run_script(open + R"js(
    return await new Promise((ok) => {
      const get = db.transaction("Customers").objectStore("Customers").get("c1");
      get.onsuccess = () => ok(get.result ?? null);
    });
  )js"),
            (json{{"id", "c1"}, {"name", "Asha"}, {"fine", "12.500"}}));
}

TEST_F(WindowTest, AlertShowsANativeBoxWhileThePageGoesOn) {
  // The boxes stay open: the page must go on all the same.
  const auto value = run_script(R"js(
    const before = performance.now();
    alert("Customer added");
    alert(42);
    return { returned: true, milliseconds: performance.now() - before };
  )js",
                                {{"VARNELLO_TEST_BOXES", "open"}});
  EXPECT_EQ(value["returned"], true);
  EXPECT_LT(value["milliseconds"].get<double>(), 100.0);

  // events_named does not need to wait for more: both alerts were called before the script
  // returned the value already received.
  const auto boxes = host->events_named("message-box");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0]["text"], "Customer added");
  // alert() turns its argument into text, so the number 42 must reach the box as "42".
  EXPECT_EQ(boxes[1]["text"], "42");
  for (const auto& box : boxes) {
    EXPECT_EQ(box["title"], product_name);
    EXPECT_EQ(box["icon"], "dialog-information");
    EXPECT_EQ(box["message_type"], "info");
    EXPECT_EQ(box["buttons"], json::array({"OK"}));
    EXPECT_EQ(box["modal"], true);
    EXPECT_EQ(box["transient"], true);
  }
}

TEST_F(WindowTest, GreetAnswersAndRefusesFromPageScript) {
  // The helper turns a rejected promise into a value, so answers and refusals come back in one
  // list and are compared in call order.
  const auto calls = run_script(R"js(
    const call = async (command, args) => {
      try { return { answer: await window.__varnello.invoke(command, args) }; }
      catch (refusal) { return { refusal }; }
    };
    return [
      await call("greet", { name: "Asha" }),
      await call("greet", { name: "" }),
      await call("greet"),
      await call("greet", { name: 7 }),
      await call("Greet", { name: "Asha" }),
      await call("read_file", { path: "/etc/passwd" }),
      { about: await window.__varnello.about() },
    ];
  )js");
  // Starts with the exclamation mark because it follows the name directly. An empty name is
  // accepted and gives "Hello, ! This greeting...", while a missing or non-text name is refused.
  const std::string sentence = "! This greeting comes from varnello's native host!";
  EXPECT_EQ(calls, (json::array({
                       {{"answer", "Hello, Asha" + sentence}},
                       {{"answer", "Hello, " + sentence}},
                       {{"refusal",
                         "invalid args `name` for command `greet`: command greet "
                         "missing required key name"}},
                       {{"refusal",
                         "invalid args `name` for command `greet`: key name holds a "
                         "number, but a text was expected"}},
                       {{"refusal", "command Greet not found"}},
                       {{"refusal", "command read_file not found"}},
                       {{"about", {{"name", product_name}, {"version", VARNELLO_VERSION}}}},
                   })));
}

// Defines the helper only; a test appends its own call. A kind of "blob" downloads from a blob
// address, any other kind from a data address. The link is clicked by script, without a real
// mouse.
const std::string save_script = R"js(
  const save = (name, text, kind) => {
    const link = document.createElement("a");
    link.download = name;
    link.href = kind === "blob"
      ? URL.createObjectURL(new Blob([text], { type: "application/json" }))
      : "data:application/json;charset=utf-8," + encodeURIComponent(text);
    document.body.appendChild(link);
    link.click();
    link.remove();
  };
)js";

TEST_F(WindowTest, DownloadsLandInDownloadsUnderTheirNameAndNeverOverwrite) {
  const auto downloads = home.add_downloads_folder();
  // The temporary stream is closed at the end of this statement, so the old backup is on disk
  // before the host starts.
  std::ofstream(downloads / "Stocks.json") << "last week's backup";
  // Three download links, one above the other, as the backup page has them;
  // the X server clicks each once the one before has been saved.
  host = std::make_unique<HostProcess>(
      home,
      std::map<std::string, std::string>{{"VARNELLO_TEST_BOXES", "close"},
                                         {"VARNELLO_TEST_SCRIPT", home.write_file("save.js", R"js(
                   const blob = (text) =>
                     URL.createObjectURL(new Blob([text], { type: "application/json" }));
                   const data = (text) =>
                     "data:application/json;charset=utf-8," + encodeURIComponent(text);
                   const link = (name, href, top) =>
                     `<a download="${name}" href="${href}" style="position:fixed;left:0;` +
                     `top:${top}px;width:800px;height:140px;display:block">${name}</a>`;
                   document.body.innerHTML =
                     link("Customers-2024.json", data('[{"name":"Asha"}]'), 0) +
                     link("Customers-2024.json", blob('[{"name":"Ravi"}]'), 150) +
                     link("Stocks.json", blob("[]"), 300);
                   return "ready";
                 )js")
                                                                      .string()}});
  ASSERT_EQ(result(), "ready");
  const auto id = main_window_id();
  // The links are 140 px high and start at 0, 150 and 300, so these are their middles: 0 + 70, 150
  // + 70 and 300 + 70. An x of 400 is the middle of their 800 px width.
  for (const int y : {70, 220, 370}) {
    // Counting before each click and waiting for exactly one more keeps the downloads in order.
    // The "(1)" names and the indexes into `saved` depend on that order.
    const auto before = host->events_named("download").size();
    command_output("xdotool mousemove --window " + id + " 400 " + std::to_string(y) + " click 1");
    ASSERT_EQ(host->wait_for_count("download", before + 1).size(), before + 1)
        << json(host->events()).dump() << host->error_output();
  }
  const auto saved = host->events_named("download");
  // The first file takes the free name, the second finds it taken by the first, and the third
  // finds the backup written before the start. The number goes before the extension.
  EXPECT_EQ(saved[0]["path"], (downloads / "Customers-2024.json").string());
  EXPECT_EQ(saved[1]["path"], (downloads / "Customers-2024 (1).json").string());
  EXPECT_EQ(saved[2]["path"], (downloads / "Stocks (1).json").string());
  EXPECT_EQ(file_text(downloads / "Customers-2024.json"), R"([{"name":"Asha"}])");
  EXPECT_EQ(file_text(downloads / "Customers-2024 (1).json"), R"([{"name":"Ravi"}])");
  EXPECT_EQ(file_text(downloads / "Stocks (1).json"), "[]");
  EXPECT_EQ(file_text(downloads / "Stocks.json"), "last week's backup");

  // The user is told where each file went.
  const auto boxes = host->wait_for_count("message-box", 3);
  ASSERT_EQ(boxes.size(), 3u);
  for (std::size_t i = 0; i < boxes.size(); ++i)
    EXPECT_EQ(boxes[i]["text"],
              "The file was saved as " + saved[i]["path"].get<std::string>() + ".");
  EXPECT_EQ(host->stop(), 0);
}

TEST_F(WindowTest, DownloadsGoToTheHomeFolderWhenThereIsNoDownloadsFolder) {
  // Unlike the test before, this one does not call add_downloads_folder(), so the file has to land
  // directly in the home folder.
  host = std::make_unique<HostProcess>(
      home, std::map<std::string, std::string>{
                {"VARNELLO_TEST_BOXES", "close"},
                {"VARNELLO_TEST_SCRIPT",
                 home.write_file("save.js", save_script + "save('Invoices.json', '[]', 'blob');")
                     .string()}});
  const auto saved = host->wait_for("download");
  ASSERT_TRUE(saved) << json(host->events()).dump();
  EXPECT_EQ(saved->at("path"), (home.root() / "Invoices.json").string());
  EXPECT_EQ(host->stop(), 0);
}

TEST_F(WindowTest, LinksToOutsideAddressesOpenOutsideOnlyWhenAllowed) {
  // Four links, one above the other, clicked by the X server like a user.
  host = std::make_unique<HostProcess>(
      home,
      std::map<std::string, std::string>{{"VARNELLO_TEST_SCRIPT", home.write_file("links.js", R"js(
                   const link = (href, target, top) =>
                     `<a href="${href}" target="${target}" style="position:fixed;left:0;` +
                     `top:${top}px;width:800px;height:140px;display:block">${href}</a>`;
                   document.body.innerHTML =
                     link("https://example.com/help", "_blank", 0) +
                     link("https://", "_blank", 150) +
                     link("https://example.com/catalogue", "", 300) +
                     link("/customers", "", 450);
                   // drawn, so the web view takes clicks on them
                   await new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn)));
                   return "ready";
                 )js")
                                                                      .string()}});
  ASSERT_EQ(result(), "ready");
  const auto id = main_window_id();
  ASSERT_FALSE(id.empty());
  const auto click = [&](int y) {
    command_output("xdotool mousemove --window " + id + " 400 " + std::to_string(y) + " click 1");
  };
  click(70);   // target _blank, allowed: opened by the system
  click(220);  // target _blank, refused by the pattern
  click(370);  // the same window, outside: opened by the system, the page stays
  // Both outside addresses must be reported before the last click, because following the inside
  // link replaces the page and its other links.
  const auto opened = host->wait_for_count("open-address", 2, 10s);
  click(520);  // the same window, inside: followed
  const auto loads = host->wait_for_count("loaded", 2);

  ASSERT_EQ(opened.size(), 2u) << json(host->events()).dump();
  EXPECT_EQ(opened[0]["address"], "https://example.com/help");
  EXPECT_EQ(opened[1]["address"], "https://example.com/catalogue");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[1]["address"], "varnello://app/customers");
  // Counted again after the second load, so an address opened late, such as the refused one, would
  // still be noticed.
  EXPECT_EQ(host->events_named("open-address").size(), 2u);
  EXPECT_EQ(host->stop(), 0);
}

TEST_F(WindowTest, FilesDroppedOnTheWindowNeverReachThePage) {
  // The page listens for every drag and drop; a file and then some text are
  // dragged onto it from another program by the X server's mouse. The text
  // shows that drags do arrive; the file must not.
  host = std::make_unique<HostProcess>(
      home,
      std::map<std::string, std::string>{{"VARNELLO_TEST_BOXES", "close"},
                                         {"VARNELLO_TEST_SCRIPT", home.write_file("drops.js", R"js(
                   const seen = [];
                   for (const type of ["dragenter", "dragover", "drop"])
                     document.addEventListener(type, (event) => {
                       event.preventDefault();
                       seen.push({ type, kinds: [...event.dataTransfer.types] });
                     });
                   alert("listening");
                   for (let i = 0; i < 600 && !seen.some((e) => e.type === "drop"); i++)
                     await new Promise((r) => setTimeout(r, 50));
                   return seen;
                 )js")
                                                                      .string()}});
  // The page shows its box only after adding the listeners, so this event means that no drag can
  // arrive too early to be recorded.
  ASSERT_TRUE(host->wait_for("message-box")) << host->error_output();
  DragSource source;
  // The moves use screen coordinates, not the window's as in the click tests. The short first
  // move, from 1000 to 990, lets the source recognise a drag before the pointer travels, and the
  // last short move gives the target motion under the pointer before the release. The pauses add
  // up to 1.9 seconds, so two drags fit well within the page's wait of 600 times 50 ms.
  const auto drag = [](int from_y) {
    command_output("xdotool mousemove 1000 " + std::to_string(from_y) +
                   " sleep 0.2 mousedown 1 sleep 0.2 mousemove 990 " + std::to_string(from_y + 10) +
                   " sleep 0.2 mousemove 700 200 sleep 0.2 mousemove 400 300 sleep 0.3"
                   " mousemove 410 310 sleep 0.3 mouseup 1 sleep 0.5");
  };
  // The file has to go first. The page's script returns at the first drop it sees, so with the
  // text first it would finish before the file was tried.
  drag(50);   // the file
  drag(150);  // the text
  const auto seen = result();
  ASSERT_TRUE(seen.is_array());
  bool text_dropped = false;
  // Entering and hovering are checked as well as dropping: the page must not even learn that a
  // file is being dragged over it.
  for (const auto& event : seen) {
    for (const auto& kind : event["kinds"]) {
      EXPECT_NE(kind, "Files") << seen;
      EXPECT_NE(kind, "text/uri-list") << seen;
    }
    // If no drop arrives, the script gives up after about 30 seconds and returns what it has,
    // which leaves this false.
    text_dropped |= event["type"] == "drop";
  }
  EXPECT_TRUE(text_dropped) << "the text never arrived, so the test proves nothing: " << seen;
}

TEST_F(WindowTest, APrintFromAHiddenFramePrintsThatFrame) {
  // The way the page prints an invoice: a frame of its own, printed alone.
  const auto pdf = home.root() / "invoice.pdf";
  // The frame lies 2000 px outside the view, so the user never sees it, and print() is called on
  // the frame's window rather than the page's. The setting sends the output to a PDF file whose
  // text can be read back.
  EXPECT_EQ(run_script(R"js(
    const frame = document.createElement("iframe");
    Object.assign(frame.style, { position: "absolute", width: "600px", height: "600px",
                                 top: "-2000px", left: "-2000px" });
    document.body.appendChild(frame);
    frame.contentDocument.open();
    frame.contentDocument.write("<h1>Invoice 77</h1><p>Net 12.500 Tunch 91.60 Fine 11.450</p>");
    frame.contentDocument.close();
    await new Promise((r) => setTimeout(r, 50));
    frame.contentWindow.print();
    return "printed";
  )js",
                       {{"VARNELLO_TEST_PRINT_TO", pdf.string()}}),
            "printed");
  // The script's value may come back before the printing is done, so the PDF is read only after
  // this event and the end of the process.
  ASSERT_TRUE(host->wait_for("printed")) << json(host->events()).dump();
  EXPECT_EQ(host->wait_exit(), 0);
  const auto text = command_output("pdftotext '" + pdf.string() + "' -");
  EXPECT_NE(text.find("Invoice 77"), std::string::npos) << text;
  EXPECT_NE(text.find("Tunch 91.60"), std::string::npos) << text;
}

TEST_F(WindowTest, WithoutADisplayItSaysWhyInOneSentenceAndFails) {
  // The last argument starts the host without a display.
  host = std::make_unique<HostProcess>(home, std::map<std::string, std::string>{}, false);
  const auto status = host->wait_exit();
  // Must hold before the status is dereferenced below: it is empty when no exit status was
  // obtained.
  ASSERT_TRUE(status);
  EXPECT_NE(*status, 0);
  const auto message = host->error_output();
  // regex_match has to cover the whole error output, so a second line, such as a toolkit warning,
  // fails the test. "varnello could not start: no display.\n" would match; the same text without
  // the full stop would not.
  EXPECT_TRUE(std::regex_match(message, std::regex("varnello could not start: [^\n]+\\.\n")))
      << message;
  // No event at all means that the host gave up before it reported a window or a page.
  EXPECT_TRUE(host->events().empty());
}

}  // namespace
}  // namespace varnello::testing
