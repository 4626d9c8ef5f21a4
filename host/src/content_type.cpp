/*
 * Finds the content type of a file from its leading bytes and its name. content_type_for() joins
 * the two ways: it settles SVG by extension, then compares the bytes with the signature table, and
 * falls back on the extension table when no signature fits. Both tables are constant, so the
 * functions share no changing state and can be called in any order.
 */
#include "content_type.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace varnello {

namespace {

struct Part {
  std::size_t offset = 0;
  std::string_view magic;  // empty: unused
};

// Both parts must match. A format known by one run of bytes leaves `second` empty, which fits any
// file. WebP needs both, since other formats also start with RIFF and only WEBP at offset 8 tells
// it apart.
struct Signature {
  std::string_view type;
  Part first;
  Part second{};
};

using namespace std::string_view_literals;

// Only signatures no text file starts with, so a script or style sheet is
// never mistaken for something else.
constexpr std::array signatures{
    Signature{"image/png", {0, "\x89PNG\r\n\x1a\n"sv}},
    Signature{"image/jpeg", {0, "\xFF\xD8\xFF"sv}},
    Signature{"image/gif", {0, "GIF87a"sv}},
    Signature{"image/gif", {0, "GIF89a"sv}},
    Signature{"image/webp", {0, "RIFF"sv}, {8, "WEBP"sv}},
    Signature{"image/avif", {4, "ftypavif"sv}},
    Signature{"image/x-icon", {0, "\x00\x00\x01\x00"sv}},
    Signature{"application/pdf", {0, "%PDF-"sv}},
    Signature{"font/woff", {0, "wOFF"sv}},
    Signature{"font/woff2", {0, "wOF2"sv}},
    Signature{"font/ttf", {0, "\x00\x01\x00\x00\x00"sv}},
    Signature{"font/otf", {0, "OTTO"sv}},
    Signature{"application/wasm",
              {0,
               "\x00"
               "asm"sv}},
    Signature{"application/zip", {0, "PK\x03\x04"sv}},
};

struct Extension {
  std::string_view extension;
  std::string_view type;
};

// Keys are in lower case and without the dot, because they are compared exactly with what
// lower_extension() returns.
constexpr std::array extensions{
    Extension{"html", "text/html"},        Extension{"htm", "text/html"},
    Extension{"js", "text/javascript"},    Extension{"mjs", "text/javascript"},
    Extension{"css", "text/css"},          Extension{"svg", "image/svg+xml"},
    Extension{"json", "application/json"}, Extension{"map", "application/json"},
    Extension{"txt", "text/plain"},        Extension{"png", "image/png"},
    Extension{"jpg", "image/jpeg"},        Extension{"jpeg", "image/jpeg"},
    Extension{"gif", "image/gif"},         Extension{"webp", "image/webp"},
    Extension{"avif", "image/avif"},       Extension{"ico", "image/x-icon"},
    Extension{"pdf", "application/pdf"},   Extension{"woff", "font/woff"},
    Extension{"woff2", "font/woff2"},      Extension{"ttf", "font/ttf"},
    Extension{"otf", "font/otf"},          Extension{"wasm", "application/wasm"},
};

// Looks for the dot only after the last slash: "v1.2/README" has no extension, and "img/Logo.PNG"
// gives "png".
std::string lower_extension(std::string_view name) {
  const auto slash = name.rfind('/');
  const auto base = slash == std::string_view::npos ? name : name.substr(slash + 1);
  const auto dot = base.rfind('.');
  if (dot == std::string_view::npos) return {};
  std::string extension(base.substr(dot + 1));
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // bytes above 0x7F can be as plain char.
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace

std::optional<std::string_view> sniff_content_type(std::span<const std::uint8_t> bytes) {
  const auto holds = [bytes](const Part& part) {
    if (part.magic.empty()) return true;
    // Must come before subspan(), which is undefined past the end. For WEBP at offset 8, a file
    // shorter than 12 bytes does not match.
    if (bytes.size() < part.offset + part.magic.size()) return false;
    return std::ranges::equal(
        bytes.subspan(part.offset, part.magic.size()), part.magic,
        [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); });
  };
  for (const auto& signature : signatures)
    if (holds(signature.first) && holds(signature.second)) return signature.type;
  return std::nullopt;
}

std::string_view content_type_for_extension(std::string_view name) {
  const auto extension = lower_extension(name);
  for (const auto& known : extensions)
    if (known.extension == extension) return known.type;
  return "application/octet-stream";
}

std::string_view content_type_for(std::string_view name, std::span<const std::uint8_t> bytes) {
  // Tested before the bytes, so a name ending in .svg wins whatever the file holds. Otherwise the
  // bytes win: PNG data named "photo.txt" is image/png.
  if (lower_extension(name) == "svg") return "image/svg+xml";
  if (auto sniffed = sniff_content_type(bytes)) return *sniffed;
  return content_type_for_extension(name);
}

}  // namespace varnello
