// Writing one backup. The page reads its stores and sends the backup's text
// in pieces; the host compresses each piece as it comes, and at the end puts
// the file in place under its own name and reads it back. Until then the
// file has a hidden temporary name, so a backup cut off half-way (a crash, a
// full disk) never stands among the good ones.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>

#include "backup/backup_failure.hpp"
#include "backup/backup_file.hpp"
#include "backup/backup_names.hpp"
#include "file_system.hpp"

namespace varnello {

class BackupWriter {
 public:
  // Starts a backup, made at `time`, in `folder`, which must exist: the
  // caller makes the default folder, but never a chosen one, so that a drive
  // not plugged in is reported rather than its mount point filled. `write`
  // stands in for the system's write(2) in tests. Every call blocks until its
  // file work is done; finish() reads the whole file back.
  static std::variant<BackupWriter, BackupFailure> begin(const std::filesystem::path& folder,
                                                         LocalTime time,
                                                         WriteCall write = system_write());

  BackupWriter(BackupWriter&&) noexcept;
  BackupWriter& operator=(BackupWriter&&) noexcept;
  // An unfinished backup is abandoned.
  ~BackupWriter();

  // Compresses and writes the next piece of the text. After a failure the
  // backup is abandoned, and every later call gives the same failure.
  std::optional<BackupFailure> append(std::string_view text);

  // Completes the file, flushes it to the disk, gives it its name and reads
  // it back. What it holds, or why there is no new backup.
  std::variant<BackupInfo, BackupFailure> finish();

  // Removes what was written so far.
  void abort();

 private:
  struct State;
  explicit BackupWriter(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// Removes the temporary files that backups cut off by a crash left in
// `folder`. How many it removed.
std::size_t clear_leftovers(const std::filesystem::path& folder);

}  // namespace varnello
