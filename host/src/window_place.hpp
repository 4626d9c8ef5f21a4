// Where the window was when it was last closed: its size, its position and
// whether it was maximised, kept in the program's settings folder as
// window.json, so that the next start opens it there. A file of its own,
// not a member of settings.json: the backup worker rewrites settings.json
// from its own copy, and two writers of one file would lose each other's
// changes.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "app_config.hpp"

namespace varnello {

struct WindowPlace {
  int width = 0;  // logical pixels, the inner size when not maximised
  int height = 0;
  // The frame's top left corner on the desktop; none where the platform
  // does not let a program place its window (Wayland).
  std::optional<int> x = std::nullopt;
  std::optional<int> y = std::nullopt;
  bool maximized = false;
  bool operator==(const WindowPlace&) const = default;
};

// A screen's work area (without panels), in the same pixels.
struct ScreenArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

inline constexpr std::string_view window_place_file_name = "window.json";

// The smallest and largest sizes taken from the file; anything else is a
// file from elsewhere, and the defaults are used.
inline constexpr int smallest_window_side = 200;
inline constexpr int largest_window_side = 16384;

// The place the members describe; nullopt when they describe none.
std::optional<WindowPlace> read_window_place(const nlohmann::json& members);
nlohmann::json window_place_json(const WindowPlace& place);

// Where the window opens: `kept`, or at the first start the size `options`
// give (logical pixels), maximised as they say, with no position, so that
// the back end centres it.
WindowPlace opening_place(const std::optional<WindowPlace>& kept, const WindowOptions& options);

// The place to open at: `kept`, without its position when the window would
// show too little of itself on every screen (a screen unplugged since), so
// that the platform places it instead.
WindowPlace placed_on_screens(WindowPlace kept, const std::vector<ScreenArea>& screens);

// The place kept in the settings folder `folder`; nullopt when none is, or
// the file cannot be read.
std::optional<WindowPlace> load_window_place(const std::filesystem::path& folder);
std::error_code save_window_place(const std::filesystem::path& folder, const WindowPlace& place);

}  // namespace varnello
