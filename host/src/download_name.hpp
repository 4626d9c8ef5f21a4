// Where a download from the page is saved: under its own name in the
// Downloads folder, never over a file that is already there.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varnello {

// The suggested name made safe as one file name: separators and control
// characters become "_", leading dots and spaces go (no hidden files), a name
// too long for the file system is shortened (its extension kept), and
// "download" stands in when nothing is left.
std::string safe_file_name(std::string_view suggested);

// `name` with " (n)" before its extension: "Stocks-1.json" and 2 give
// "Stocks-1 (2).json". n = 0 gives the name unchanged.
std::string numbered_name(std::string_view name, unsigned n);

// Creates an empty file in `folder` under `name`, or under the first of
// "name (1)", "name (2)", ... that does not exist yet, and returns its path.
// Creating it at once reserves the name, so two downloads at the same moment
// never pick the same file. nullopt when no file can be created there.
std::optional<std::filesystem::path> reserve_free_file(const std::filesystem::path& folder,
                                                       std::string_view name);

}  // namespace varnello
