// What became of the last backup, kept beside the settings, so that the Home
// screen can warn when backups stopped working.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backup/backup_failure.hpp"
#include "backup/backup_list.hpp"
#include "backup/backup_names.hpp"

namespace varnello {

struct BackupAttempt {
  LocalTime time;
  bool ok = false;
  std::string name;       // the file written, when it went well
  BackupFailure failure;  // why not, when it did not
  bool operator==(const BackupAttempt&) const = default;
};

inline constexpr std::string_view backup_status_file_name = "backup-status.json";

// The last attempt recorded in the settings folder `folder`; nullopt when
// none is, or the record cannot be read (the next attempt writes it anew).
std::optional<BackupAttempt> load_backup_status(const std::filesystem::path& folder);

// Records `attempt` as the last one, in one step. Why not, if it failed.
std::optional<std::string> save_backup_status(const std::filesystem::path& folder,
                                              const BackupAttempt& attempt);

// What the shopkeeper can do about a failure of the kind `kind`: "Plug in
// the drive or choose another folder on the Backup screen.", ...
std::string_view backup_advice(FailureKind kind);

// A warning for the Home screen, saying why and what to do, when the last
// backup failed or the newest good one among `backups` is more than 3 days
// old at `now`; nullopt when all is well, or before any backup was tried.
std::optional<std::string> backup_warning(const std::optional<BackupAttempt>& last,
                                          const std::vector<ListedBackup>& backups, LocalTime now);

}  // namespace varnello
