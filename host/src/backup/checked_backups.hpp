// Which backup files have been read through to their end, and what that
// found, kept beside the settings: a backup is listed as good only once it
// has been read back whole, and one read back whole (the program's own, as
// it is written) is not read again at every listing while it stays as it
// was. A file that changed since, in size or in time, is read again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "backup/backup_file.hpp"

namespace varnello {

inline constexpr std::string_view checked_backups_file_name = "checked-backups.json";

class CheckedBackups {
 public:
  // The record in the settings folder `settings_folder`; none kept when that
  // is empty, and an unreadable record starts afresh (its files are only
  // read again).
  explicit CheckedBackups(std::filesystem::path settings_folder = {});

  // What reading `file`, as it is now, through found in the backup folder
  // `folder`: "" when it read back whole, else why not; nullopt when it was
  // not read through as it is now.
  std::optional<std::string> found(const std::filesystem::path& folder,
                                   const BackupInfo& file) const;

  // Notes what reading `file` through found: "" or why it is no good backup.
  void note(const std::filesystem::path& folder, const BackupInfo& file, std::string problem);

  // Forgets the files of `folder` whose names are not in `present`.
  void keep_only(const std::filesystem::path& folder, const std::set<std::string>& present);

  // Writes the record if it changed since it was read or last saved. Why
  // not, if that failed: the files are then only read again after a start.
  std::optional<std::string> save();

 private:
  struct Entry {
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    std::string problem;
  };
  using Folder = std::map<std::string, Entry, std::less<>>;

  std::filesystem::path settings_folder_;
  std::map<std::string, Folder, std::less<>> folders_;
  bool changed_ = false;
};

}  // namespace varnello
