// The program's fixed configuration. Nothing here is read at run time: the
// host takes no settings file, environment variable or argument of its own.
#pragma once

#include <compare>
#include <optional>
#include <string_view>

namespace varnello {

struct SemanticVersion {
  unsigned major = 0;
  unsigned minor = 0;
  unsigned patch = 0;
  auto operator<=>(const SemanticVersion&) const = default;
};

// "MAJOR.MINOR.PATCH", each a decimal number without a leading zero.
std::optional<SemanticVersion> parse_semantic_version(std::string_view text);

struct PackageInfo {
  std::string_view name;
  std::string_view version;
  std::string_view authors;
  std::string_view description;
};

struct WindowOptions {
  std::string_view label;
  std::string_view title;
  double width;   // logical pixels
  double height;  // logical pixels
  bool resizable;
  bool maximizable;
  bool minimizable;
  bool closable;
  bool fullscreen;
  bool maximized;
  bool visible;
  bool focused;
  bool decorations;
  bool transparent;
  bool always_on_top;
  bool skip_taskbar;
  bool file_drop;  // files dropped on the window are taken by the host
};

namespace config {

inline constexpr std::string_view product_name = "kelvora_shop_management_software";
// From the file VERSION, through the build.
inline constexpr std::string_view version = VARNELLO_VERSION;
inline constexpr PackageInfo package{
    .name = product_name,
    .version = version,
    .authors = "you",
    .description = "Customer ledger, stock and invoicing by weight for jewellery shops",
};
// Names the folder of the web view's profile, where the page's data lives.
inline constexpr std::string_view identifier = "com.kelvorashop.dev";
// The executable's name; also the window class the desktop entry matches.
inline constexpr std::string_view program_name = "varnello";

inline constexpr WindowOptions main_window{
    .label = "main",
    .title = "varnello",
    .width = 800.0,
    .height = 600.0,
    .resizable = true,
    .maximizable = true,
    .minimizable = true,
    .closable = true,
    .fullscreen = false,
    .maximized = false,
    .visible = true,
    .focused = true,
    .decorations = true,
    .transparent = false,
    .always_on_top = false,
    .skip_taskbar = false,
    .file_drop = true,
};

// The page's origin. The web view binds the shop's stored data to it, so it
// must never change between runs or versions.
inline constexpr std::string_view page_scheme = "varnello";
inline constexpr std::string_view page_origin = "varnello://app";

// Only a development build (VARNELLO_DEV_URL) loads the page from here.
inline constexpr std::string_view development_origin = "http://localhost:1420";

// Addresses the page may ask the host to open with the system's handler.
inline constexpr std::string_view open_address_pattern =
    R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)";

}  // namespace config
}  // namespace varnello
