/*
 * Streams the unpacked text of one backup in pieces that end at line ends. `open` finds the file
 * and wraps it in a GzipReader; each `next` tops up pending_ through read_more, cuts whole lines
 * off its front and leaves the rest for the following call.
 */
#include "backup/backup_reader.hpp"

#include <algorithm>

#include "backup/backup_failure.hpp"
#include "backup/backup_file.hpp"

namespace varnello {

std::variant<BackupReader, std::string> BackupReader::open(const std::filesystem::path& folder,
                                                           std::string_view name) {
  auto place = Folder::open(folder);
  if (auto* error = std::get_if<std::error_code>(&place))
    return folder_failure(folder, *error).reason;
  auto opened = open_backup_file(std::get<Folder>(place), name);
  if (auto* problem = std::get_if<std::string>(&opened)) return *problem;
  return BackupReader(GzipReader(std::move(std::get<OpenBackup>(opened).file)));
}

std::variant<bool, std::string> BackupReader::read_more() {
  constexpr std::size_t chunk = 65536;
  // The buffer grows first so the reader can write straight into its tail, then shrinks to what
  // arrived. After an error it is back at its old length, with no filler left in it.
  const auto had = pending_.size();
  pending_.resize(had + chunk);
  auto got = text_.read(pending_.data() + had, chunk);
  const auto* size = std::get_if<std::size_t>(&got);
  pending_.resize(had + (size ? *size : 0));
  if (!size) return std::get<std::string>(got);
  // A read of zero bytes is what marks the end.
  ended_ = *size == 0;
  return !ended_;
}

std::variant<TextPiece, std::string> BackupReader::next(std::size_t max_bytes) {
  // At least 1, or `max_bytes - 1` below would wrap around.
  max_bytes = std::max<std::size_t>(max_bytes, 1);
  while (!ended_ && pending_.size() < max_bytes) {
    auto more = read_more();
    if (auto* problem = std::get_if<std::string>(&more)) return *problem;
  }
  std::size_t end = pending_.size();  // at the end of the text: all that is left
  if (pending_.size() > max_bytes || !ended_) {
    // With a limit of 10 and "abc\ndefg\nhij" pending, the search back from position 9 finds the
    // newline at 8. The first 9 bytes go out and "hij" waits.
    const auto last = pending_.rfind('\n', max_bytes - 1);
    if (last != std::string::npos) {
      end = last + 1;
    } else {
      // One line longer than a piece: it goes whole.
      auto newline = pending_.find('\n', max_bytes);
      while (newline == std::string::npos && !ended_) {
        const auto searched = pending_.size();
        auto more = read_more();
        if (auto* problem = std::get_if<std::string>(&more)) return *problem;
        // Only the newly read part is searched, as the text before it is known to hold no newline
        // from max_bytes on.
        newline = pending_.find('\n', searched);
      }
      end = newline == std::string::npos ? pending_.size() : newline + 1;
    }
  }
  TextPiece piece{pending_.substr(0, end), false};
  pending_.erase(0, end);
  // Say "done" with the last piece rather than after it.
  if (pending_.empty() && !ended_) {
    auto more = read_more();
    if (auto* problem = std::get_if<std::string>(&more)) return *problem;
  }
  piece.done = ended_ && pending_.empty();
  return piece;
}

}  // namespace varnello
