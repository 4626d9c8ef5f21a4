/*
 * Reads, checks and writes the window's kept place, and decides whether its position can still be
 * used. Loading goes from the file through the JSON parser to read_window_place, which refuses the
 * whole place for an unusable size but merely drops an incomplete position. opening_place chooses
 * between the kept place and the options, and placed_on_screens then removes a position that is
 * off the screens. Throughout, x and y count only as a pair.
 */
#include "window_place.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <variant>

#include "file_system.hpp"
#include "settings_file.hpp"

namespace varnello {

namespace {

using nlohmann::json;

// How much of the window must lie on a screen for it to be found there: its
// title bar's worth, to grab it by.
constexpr int least_visible_width = 100;
constexpr int least_visible_height = 40;

// Accepts integers from -131072 to 131072 (8 times 16384), so the cast to int and later sums with
// a side's length cannot overflow. A missing key, a fraction or a number such as 800.0 gives
// nullopt.
std::optional<int> whole_number(const json& members, const char* key) {
  const auto found = members.find(key);
  if (found == members.end() || !found->is_number_integer()) return std::nullopt;
  // Large unsigned values must be compared as unsigned: 18446744073709551615 read as a signed
  // number would become -1 and pass the range check.
  if (found->is_number_unsigned()) {
    const auto value = found->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(largest_window_side) * 8) return std::nullopt;
    return static_cast<int>(value);
  }
  const auto value = found->get<std::int64_t>();
  if (value < -static_cast<std::int64_t>(largest_window_side) * 8 ||
      value > static_cast<std::int64_t>(largest_window_side) * 8)
    return std::nullopt;
  return static_cast<int>(value);
}

bool usable_side(std::optional<int> side) {
  return side && *side >= smallest_window_side && *side <= largest_window_side;
}

// Negative when the two stretches lie apart. A window at 1850, 800 wide, on a screen from 0 to
// 1920 overlaps by 1920 - 1850 = 70, less than the 100 needed.
int overlap(int start, int length, int area_start, int area_length) {
  return std::min(start + length, area_start + area_length) - std::max(start, area_start);
}

}  // namespace

std::optional<WindowPlace> read_window_place(const json& members) {
  if (!members.is_object()) return std::nullopt;
  const auto width = whole_number(members, "width");
  const auto height = whole_number(members, "height");
  if (!usable_side(width) || !usable_side(height)) return std::nullopt;
  WindowPlace place{.width = *width, .height = *height};
  const auto x = whole_number(members, "x");
  const auto y = whole_number(members, "y");
  if (x && y) {
    place.x = x;
    place.y = y;
  }
  const auto maximized = members.find("maximized");
  // The type is tested before get, which would throw for anything but a boolean.
  place.maximized = maximized != members.end() && maximized->is_boolean() && maximized->get<bool>();
  return place;
}

json window_place_json(const WindowPlace& place) {
  json members = {{"width", place.width}, {"height", place.height}};
  if (place.x && place.y) {
    members["x"] = *place.x;
    members["y"] = *place.y;
  }
  members["maximized"] = place.maximized;
  return members;
}

WindowPlace opening_place(const std::optional<WindowPlace>& kept, const WindowOptions& options) {
  if (kept) return *kept;
  return {.width = static_cast<int>(options.width),
          .height = static_cast<int>(options.height),
          .maximized = options.maximized};
}

WindowPlace placed_on_screens(WindowPlace kept, const std::vector<ScreenArea>& screens) {
  if (!kept.x || !kept.y) return kept;
  // One screen must show enough in both directions; parts on two screens are not added up. With no
  // screens the position is dropped.
  const bool found = std::ranges::any_of(screens, [&](const ScreenArea& screen) {
    return overlap(*kept.x, kept.width, screen.x, screen.width) >= least_visible_width &&
           overlap(*kept.y, kept.height, screen.y, screen.height) >= least_visible_height;
  });
  if (!found) {
    kept.x.reset();
    kept.y.reset();
  }
  return kept;
}

std::optional<WindowPlace> load_window_place(const std::filesystem::path& folder) {
  const auto read = read_whole_file(folder / window_place_file_name);
  if (!std::holds_alternative<std::string>(read)) return std::nullopt;
  // With exceptions off, malformed text parses to a discarded value, which is not an object, so
  // read_window_place returns nullopt.
  return read_window_place(json::parse(std::get<std::string>(read), nullptr, false));
}

std::error_code save_window_place(const std::filesystem::path& folder, const WindowPlace& place) {
  return write_json_file(folder, window_place_file_name, window_place_json(place));
}

}  // namespace varnello
