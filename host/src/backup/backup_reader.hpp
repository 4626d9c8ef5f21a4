// Reading a backup back for the page to restore from: its text, a few whole
// lines at a time, so neither side ever holds all of a large shop at once.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "backup/gzip_reader.hpp"

namespace varnello {

struct TextPiece {
  std::string text;   // whole lines, each with its "\n"
  bool done = false;  // nothing follows
};

class BackupReader {
 public:
  // Opens the backup `name` in `folder`: one of the host's own backup names,
  // of a plain file there. Or why it cannot be read.
  static std::variant<BackupReader, std::string> open(const std::filesystem::path& folder,
                                                      std::string_view name);

  // The next lines of the text, as many as fit in `max_bytes`, or one longer
  // line whole. The last piece says it is done. If the file turns out
  // damaged, why; the page must then drop what it read.
  std::variant<TextPiece, std::string> next(std::size_t max_bytes);

 private:
  explicit BackupReader(GzipReader text) : text_(std::move(text)) {}

  // More text into pending_; false at the end.
  std::variant<bool, std::string> read_more();

  GzipReader text_;
  std::string pending_;
  bool ended_ = false;
};

}  // namespace varnello
