/*
 * Turns a suggested name into one plain file name and claims a free place for it in a folder.
 * safe_file_name cleans and shortens the text. reserve_free_file takes its name as given, so the
 * cleaning has to come first; it asks numbered_name for one candidate after another and lets the
 * creation of the file decide whether the name is free.
 */
#include "download_name.hpp"

#include "file_system.hpp"

namespace varnello {

namespace {
// Leaves room for " (9999)" within the usual 255-byte limit of a file name.
constexpr std::size_t max_name_bytes = 240;
}  // namespace

std::string safe_file_name(std::string_view suggested) {
  std::string name;
  name.reserve(suggested.size());
  for (const char c : suggested) {
    const auto byte = static_cast<unsigned char>(c);
    name += (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) ? '_' : c;
  }
  // Runs after the replacement above, so "../a" is ".._a" by now and becomes "_a".
  const auto first = name.find_first_not_of(". ");
  name.erase(0, first == std::string::npos ? name.size() : first);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name.empty()) return "download";
  if (name.size() > max_name_bytes) {
    // Too long for the file system: shorten the stem, keep a short extension.
    const auto dot = name.rfind('.');
    // The 16 bytes count the dot. A 300-byte name ending in ".json" keeps 235 bytes of stem and
    // these 5.
    const bool keep_extension = dot != std::string::npos && dot > 0 && name.size() - dot <= 16;
    const std::string extension = keep_extension ? name.substr(dot) : std::string();
    auto cut = max_name_bytes - extension.size();
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name = name.substr(0, cut) + extension;
  }
  return name;
}

std::string numbered_name(std::string_view name, unsigned n) {
  if (n == 0) return std::string(name);
  const auto dot = name.rfind('.');
  // A leading dot starts no extension: ".profile" and 1 give ".profile (1)".
  const auto stem_end = (dot == std::string_view::npos || dot == 0) ? name.size() : dot;
  return std::string(name.substr(0, stem_end)) + " (" + std::to_string(n) + ")" +
         std::string(name.substr(stem_end));
}

std::optional<std::filesystem::path> reserve_free_file(const std::filesystem::path& folder,
                                                       std::string_view name) {
  auto opened = Folder::open(folder);
  if (!std::holds_alternative<Folder>(opened)) return std::nullopt;
  const auto& place = std::get<Folder>(opened);
  constexpr unsigned attempts = 10000;
  for (unsigned n = 0; n < attempts; ++n) {
    const auto numbered = numbered_name(name, n);
    // Checked and created in one step: fails if the file exists.
    auto created = place.create_new_file(numbered);
    if (std::holds_alternative<File>(created)) return folder / path_from_utf8(numbered);
    // Only a taken name moves on to the next number; another error ends the search.
    if (std::get<std::error_code>(created) != std::errc::file_exists) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace varnello
