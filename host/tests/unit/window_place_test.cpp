/*
 * Follows a window's size, position and maximised state from one start to the next. Saving writes
 * them to a file in the settings folder; loading gives a place only if the members read from it
 * pass the checks. opening_place then chooses between the kept place and the configured default,
 * and placed_on_screens drops the position, but not the size, when too little of the window would
 * be visible.
 */
#include "window_place.hpp"

#include "backup_fixtures.hpp"

namespace varnello {
namespace {

using namespace fixtures;
using nlohmann::json;

TEST(WindowPlace, GoesToItsFileAndComesBackTheSame) {
  TempFolder config;
  const auto folder = config / "varnello";
  EXPECT_FALSE(load_window_place(folder));  // the first start: none kept
  // The three places go to the same folder in turn, so each save must also replace the one before.
  // A negative x is valid, as a screen may lie left of the main one.
  for (const auto& place : {
           WindowPlace{.width = 800, .height = 600, .x = 240, .y = 212, .maximized = false},
           WindowPlace{.width = 1024, .height = 700, .x = -300, .y = 5, .maximized = true},
           WindowPlace{.width = 1280, .height = 900},  // Wayland: no position
       }) {
    ASSERT_FALSE(save_window_place(folder, place));
    EXPECT_EQ(load_window_place(folder), place);
  }
  EXPECT_EQ(config.names(), std::vector<std::string>{"varnello"});
}

TEST(WindowPlace, AFileFromElsewhereGivesNoPlace) {
  // A bad size rejects the whole place; it is neither rounded nor clamped. 1e300 fits no integer
  // type, so its range has to be checked before any conversion to int.
  const std::vector<json> refused{
      nullptr,
      json::array({800, 600}),
      json{{"width", 800}},
      json{{"width", "800"}, {"height", 600}},
      json{{"width", 800.5}, {"height", 600}},
      json{{"width", 199}, {"height", 600}},
      json{{"width", 800}, {"height", 16385}},
      json{{"width", 800}, {"height", -600}},
      json{{"width", 800}, {"height", 1e300}},
  };
  for (const auto& members : refused) EXPECT_FALSE(read_window_place(members)) << members;

  // a position needs both coordinates; anything but true is not maximised
  EXPECT_EQ(read_window_place(json{{"width", 800}, {"height", 600}, {"x", 10}, {"maximized", 1}}),
            (WindowPlace{.width = 800, .height = 600}));
  // A coordinate out of range costs the window its position, x included, but the size is still
  // used.
  EXPECT_EQ(read_window_place(json{{"width", 800}, {"height", 600}, {"x", 10}, {"y", 99999999}}),
            (WindowPlace{.width = 800, .height = 600}));

  TempFolder folder;
  put_file(folder / "window.json", "{\"width\": 800, \"height\"");
  EXPECT_FALSE(load_window_place(folder.path()));
}

TEST(WindowPlace, OpensWhereItWasKeptOrAtTheDefaultSizeUnplaced) {
  EXPECT_EQ(opening_place(std::nullopt, config::main_window),
            (WindowPlace{.width = 800, .height = 600}));
  auto maximized = config::main_window;
  maximized.maximized = true;
  EXPECT_EQ(opening_place(std::nullopt, maximized),
            (WindowPlace{.width = 800, .height = 600, .maximized = true}));
  const WindowPlace kept{.width = 1024, .height = 700, .x = -300, .y = 5};
  // The kept place wins as a whole: it is not maximised, although the default is.
  EXPECT_EQ(opening_place(kept, maximized), kept);
}

TEST(WindowPlace, KeepsItsPositionOnlyWhereAScreenShowsEnoughOfIt) {
  // Side by side: the second screen covers x from 1280 up to 3200.
  const std::vector<ScreenArea> two_screens{{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}};
  const WindowPlace kept{.width = 800, .height = 600, .x = 0, .y = 0};
  const auto at = [&](int x, int y) {
    auto place = kept;
    place.x = x;
    place.y = y;
    return place;
  };
  // The last three are the limits: at x -700 a strip 100 wide remains of the 800, at (3100, 1040)
  // a corner of 100 by 40, and at y -560 the lowest 40 rows of the 600.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{
           {240, 212}, {2000, 300}, {-700, 0}, {1280 + 1920 - 100, 1080 - 40}, {0, -560}})
    EXPECT_EQ(placed_on_screens(at(x, y), two_screens), at(x, y)) << x << ", " << y;
  // the second screen unplugged, or a corner all that would show
  const WindowPlace unplaced{.width = 800, .height = 600};
  EXPECT_EQ(placed_on_screens(at(2000, 300), {two_screens[0]}), unplaced);
  // One pixel past the limit: 99 columns remain here, and 3200 - 3101 = 99 in the next case.
  EXPECT_EQ(placed_on_screens(at(-701, 0), two_screens), unplaced);
  EXPECT_EQ(placed_on_screens(at(3101, 100), two_screens), unplaced);
  EXPECT_EQ(placed_on_screens(at(100, 1041), two_screens), unplaced);
  // nothing known of the screens: the platform places it
  EXPECT_EQ(placed_on_screens(at(240, 212), {}), unplaced);
  EXPECT_EQ(placed_on_screens(unplaced, two_screens), unplaced);
}

}  // namespace
}  // namespace varnello
