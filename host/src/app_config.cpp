/*
 * Splits a version at its first two dots and reads three plain numbers, giving nullopt for
 * anything else.
 */
#include "app_config.hpp"

#include <charconv>

namespace varnello {

namespace {

std::optional<unsigned> read_number(std::string_view part) {
  // Refuses "" and "01" but takes "0".
  if (part.empty() || (part.size() > 1 && part.front() == '0')) return std::nullopt;
  unsigned value = 0;
  const auto* end = part.data() + part.size();
  auto [stop, error] = std::from_chars(part.data(), end, value);
  // Stopping early means trailing text, as in "3-beta"; a number too large for unsigned sets the
  // error.
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<SemanticVersion> parse_semantic_version(std::string_view text) {
  const auto first = text.find('.');
  if (first == std::string_view::npos) return std::nullopt;
  const auto second = text.find('.', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto major = read_number(text.substr(0, first));
  const auto minor = read_number(text.substr(first + 1, second - first - 1));
  const auto patch = read_number(text.substr(second + 1));
  if (!major || !minor || !patch) return std::nullopt;
  return SemanticVersion{*major, *minor, *patch};
}

}  // namespace varnello
