// At the counter, in the real window under Xvfb: the open invoice kept
// across a kill and a close, the question before closing on it, and the
// window's place between starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <thread>

#include "host_process.hpp"

namespace varnello::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Starts the program on `home` with `script` (after the page driver) and
// the hook's `settings`, and leaves it running.
std::unique_ptr<HostProcess> start(const ThrowawayHome& home, const std::string& script,
                                   HookSettings settings = {}) {
  return start_with_script(home, "script.js", driven_script(script), std::move(settings));
}

json result_of(HostProcess& host) { return script_result(host); }

// `check`: the open invoice on disk against the stock, and what the page
// shows of it: {lines, taken, inStock, notice, rows}.
constexpr std::string_view check_open_invoice = R"js(
  const db = await inventory();
  const draft = await readRecord(db, "Draft", "open");
  const [ring] = await readStore(db, "Stocks");
  db.close();
  const lines = draft?.lines ?? [];
  await open("Invoice");
  // the page reads its draft at start, on its own: a draft kept shows its notice
  await until(
    () =>
      document.querySelectorAll('input[name="weight"]').length === lines.length &&
      (!draft || document.querySelector('.alert[role="status"]')),
    "the invoice page with the lines kept, and its notice if a draft was kept",
  );
  const check = {
    kept: draft !== undefined,
    lines: lines.length,
    taken: lines.reduce((sum, { line }) => sum + line.addedQty, 0),
    inStock: ring.itemQty,
    notice: document.querySelector('.alert[role="status"]')?.textContent ?? "",
    rows: document.querySelectorAll('input[name="weight"]').length,
  };
)js";

// Picks one ring for Asha and waits until the page shows its line and has
// told the host of it.
constexpr std::string_view pick_one_ring = R"js(
  await chooseCustomer("111");
  await pick("Ring", "1");
  await until(() => document.querySelector('input[name="weight"]'), "the line");
  await sleep(300);
)js";

std::string notice_for(int lines) {
  return "The invoice for Asha that was open when varnello last closed is back, with " +
         std::to_string(lines) + (lines == 1 ? " line." : " lines.");
}

std::string question_for(int lines) {
  return "An invoice with " + std::to_string(lines) + (lines == 1 ? " line" : " lines") +
         " is open and not saved. Its pieces are out of stock until it is saved or its lines are "
         "removed.";
}

TEST(OpenInvoice, KilledAtAnyMomentOfAPickItsLinesAndTheStockAgreeAfterARestart) {
  ThrowawayHome home;
  seed_small_shop(home);
  if (::testing::Test::HasFatalFailure()) return;
  // Each run checks what the last one left, then picks one more ring and
  // is killed at once, or a little later: before, during and after the
  // pick's write.
  const KillSweep sweep{
      .delays_ms = {0, 0, 1, 2, 4, 8, 15, 30, 60, 120},
      .check = std::string(check_open_invoice),
      .work = R"js(
        await chooseCustomer("111");
        await pick("Ring", "1");
      )js",
      .kept =
          [](const json& check, std::size_t run) {
            const int lines = check["lines"].get<int>();
            // the pieces out of stock are those of the lines kept, whenever the kill came
            EXPECT_EQ(check["inStock"].get<int>() + check["taken"].get<int>(), 1000)
                << "run " << run << ": " << check;
            // the page started from the draft, and says so
            EXPECT_EQ(check["rows"].get<int>(), lines) << check;
            // (a customer chosen before the kill is kept with no line)
            EXPECT_EQ(check["notice"], check["kept"].get<bool>() ? notice_for(lines) : "") << check;
            return lines;
          },
  };
  const auto kills = kill_at_increasing_delays(home, sweep);
  std::cout << "[ figures  ] " << count_kept(kills) << " of " << kills.size()
            << " picks killed 0-120 ms after Add were kept with their pieces; the others took none"
            << " (ms after Add:" << describe(kills) << ")\n";
}

TEST(OpenInvoice, ClosingWithLinesOpenAsksFirstAndKeepsTheInvoiceForNextTime) {
  ThrowawayHome home;
  {
    // no line yet: the window closes without a question
    auto host = start(home, std::string(small_shop_script) + "return 'seeded';",
                      {{"VARNELLO_TEST_EXIT", "close-after-script"}});
    ASSERT_EQ(result_of(*host), "seeded");
    EXPECT_EQ(host->wait_exit(), 0);
    EXPECT_TRUE(host->events_named("close-question").empty());
  }
  {
    // "Go back" leaves the window open with its invoice
    auto host = start(
        home, std::string(pick_one_ring) + "return 'picked';",
        {{"VARNELLO_TEST_EXIT", "close-after-script"}, {"VARNELLO_TEST_CLOSE_ANSWER", "back"}});
    ASSERT_EQ(result_of(*host), "picked");
    const auto question = host->wait_for("close-question");
    ASSERT_TRUE(question) << json(host->events()).dump();
    EXPECT_EQ(question->at("text"), question_for(1));
    EXPECT_EQ(question->at("buttons"), json({"Go back", "Keep it for next time"}));
    EXPECT_EQ(question->at("title"), "kelvora_shop_management_software");
    EXPECT_EQ(question->at("modal"), true);
    EXPECT_EQ(question->at("transient"), true);
    EXPECT_FALSE(host->wait_exit(2s)) << "the window closed after Go back";
  }
  {
    // the invoice is still there: one more line, then "Keep it for next time" closes
    auto host = start(
        home, std::string(pick_one_ring) + "return 'picked';",
        {{"VARNELLO_TEST_EXIT", "close-after-script"}, {"VARNELLO_TEST_CLOSE_ANSWER", "keep"}});
    ASSERT_EQ(result_of(*host), "picked");
    const auto question = host->wait_for("close-question");
    ASSERT_TRUE(question) << json(host->events()).dump();
    EXPECT_EQ(question->at("text"), question_for(2));
    EXPECT_EQ(host->wait_exit(), 0);
  }
  auto host = start(home, std::string(check_open_invoice) + "return { check };");
  const auto value = result_of(*host);
  ASSERT_TRUE(value.is_object()) << value;
  const auto& check = value["check"];
  EXPECT_EQ(check["lines"], 2) << check;
  EXPECT_EQ(check["inStock"], 998) << check;
  EXPECT_EQ(check["rows"], 2) << check;
  EXPECT_EQ(check["notice"], notice_for(2)) << check;
  // a stop asked by the desktop never asks: the invoice is on disk
  EXPECT_EQ(host->stop(), 0);
  EXPECT_TRUE(host->events_named("close-question").empty());
}

json read_json(const fs::path& path) {
  std::ifstream in(path);
  return json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
}

TEST(WindowPlace, OpensCentredAt800By600FirstThenWhereItWasClosed) {
  ThrowawayHome home;
  const auto kept = home.root() / "config" / "varnello" / "window.json";
  const json moved{{"width", 1000}, {"height", 700}, {"x", 100}, {"y", 150}, {"maximized", false}};
  {
    HostProcess host(home, {});
    const auto shown = host.wait_for("window");
    ASSERT_TRUE(shown) << host.error_output();
    // centred on the 1280 × 1024 screen of the tests
    EXPECT_EQ(shown->at("width"), 800);
    EXPECT_EQ(shown->at("height"), 600);
    EXPECT_EQ(shown->at("x"), 240);
    EXPECT_EQ(shown->at("y"), 212);
    ASSERT_TRUE(host.wait_for("loaded"));
    const auto id = main_window_id();
    ASSERT_FALSE(id.empty());
    command_output("xdotool windowsize " + id + " 1000 700 windowmove " + id + " 100 150");
    // kept once it has come to rest, before any close
    for (int i = 0; i < 50 && !(read_json(kept) == moved); ++i) std::this_thread::sleep_for(100ms);
    EXPECT_EQ(read_json(kept), moved);
    EXPECT_EQ(host.stop(), 0);
  }
  HostProcess host(home, {});
  const auto shown = host.wait_for("window");
  ASSERT_TRUE(shown) << host.error_output();
  EXPECT_EQ(shown->at("width"), 1000);
  EXPECT_EQ(shown->at("height"), 700);
  EXPECT_EQ(shown->at("x"), 100);
  EXPECT_EQ(shown->at("y"), 150);
  EXPECT_EQ(host.stop(), 0);
}

TEST(WindowPlace, OpensMaximisedWhenClosedSoKeepingTheSizeToGoBackTo) {
  ThrowawayHome home;
  const auto folder = home.root() / "config" / "varnello";
  fs::create_directories(folder);
  const json closed{{"width", 1000}, {"height", 700}, {"x", 100}, {"y", 150}, {"maximized", true}};
  std::ofstream(folder / "window.json") << closed.dump();
  HostProcess host(home, {});
  ASSERT_TRUE(host.wait_for("window")) << host.error_output();
  // asked of the window manager before the window is shown (the tests run none)
  const auto state = command_output("xprop -id " + main_window_id() + " _NET_WM_STATE");
  EXPECT_NE(state.find("_NET_WM_STATE_MAXIMIZED_VERT"), std::string::npos) << state;
  EXPECT_NE(state.find("_NET_WM_STATE_MAXIMIZED_HORZ"), std::string::npos) << state;
  EXPECT_EQ(host.stop(), 0);
  EXPECT_EQ(read_json(folder / "window.json"), closed);
}

TEST(WindowPlace, AWindowClosedOnAScreenGoneSinceOpensCentred) {
  ThrowawayHome home;
  const auto folder = home.root() / "config" / "varnello";
  fs::create_directories(folder);
  std::ofstream(folder / "window.json")
      << json{{"width", 900}, {"height", 640}, {"x", 2500}, {"y", 100}, {"maximized", false}};
  HostProcess host(home, {});
  const auto shown = host.wait_for("window");
  ASSERT_TRUE(shown) << host.error_output();
  EXPECT_EQ(shown->at("width"), 900);
  EXPECT_EQ(shown->at("x"), (1280 - 900) / 2);
  EXPECT_EQ(shown->at("y"), (1024 - 640) / 2);
  EXPECT_EQ(host.stop(), 0);
}

}  // namespace
}  // namespace varnello::testing
