// The file work behind the page's backup commands: where the backups go,
// writing and reading them in sessions the page knows by number, and the
// record of the last attempt. The chosen folder is kept in the settings,
// which SettingsKeeper owns. Every call
// blocks on the disk, so it all runs on the one worker thread, one call at a
// time; BackupService is what the page talks to.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "backup/backup_list.hpp"
#include "backup/backup_reader.hpp"
#include "backup/backup_status.hpp"
#include "backup/backup_writer.hpp"
#include "backup/checked_backups.hpp"
#include "backup/sessions.hpp"
#include "commands.hpp"
#include "settings_service.hpp"
#include "shell.hpp"

namespace varnello {

// The backup's text the page reads back goes in pieces of about this size.
inline constexpr std::size_t backup_read_piece = std::size_t{1} << 20;
// The page writes one backup at a time and reads one: more sessions than
// this are left over from a page that was reloaded half-way, and the
// oldest is dropped to make room.
inline constexpr std::size_t most_open_sessions = 4;
// How long one listing goes on reading through backups not read back whole
// yet (files put in the folder by hand, or changed), newest first; it reads
// at least one, and those it did not reach are listed as not checked, for
// the next listing.
inline constexpr std::chrono::milliseconds listing_check_time{400};

class BackupDesk {
 public:
  using Clock = std::function<LocalTime()>;
  using Handle = std::uint64_t;

  // Reads the record of the last backup, and removes what backups cut off
  // by a crash left in the backup folder. `settings` outlives the desk;
  // `write` stands in for write(2) in tests, and `check_time` for how long
  // a listing reads backups through.
  BackupDesk(const UserFolders& folders, SettingsKeeper& settings, Clock clock,
             WriteCall write = system_write(),
             std::chrono::milliseconds check_time = listing_check_time);

  // The backup folder in use, whether it is the default one, its backups
  // (which the page may then open by name), each good only once it was read
  // back whole, the last attempt and a warning.
  nlohmann::json state();

  // A new backup in the backup folder, making the default folder if need
  // be but never a chosen one. {handle}, or why not (recorded as a failed
  // attempt).
  CommandOutcome begin();
  // Compresses and writes the next piece of the text; why not, as a
  // sentence (recorded as a failed attempt).
  std::optional<std::string> append(Handle handle, std::string_view text);
  // Completes the backup and reads it back; once it is good, lets go of
  // the older backups the keeping rule lets go. Its listing, or why not
  // (either way recorded as the last attempt).
  CommandOutcome finish(Handle handle);
  // Drops the backup being written. An abandoned backup is not an attempt.
  CommandOutcome abort(Handle handle);

  // Opens for reading one of the backups the last listing named, reading it
  // through first if it was not yet. {handle, counts}, or why not.
  CommandOutcome open(std::string_view name);
  // The next whole lines of the backup's text: {text, done}.
  CommandOutcome read(Handle handle);
  CommandOutcome close(Handle handle);

  std::filesystem::path folder() const;
  // Keeps backups in `chosen` from now on, an existing folder the user may
  // write to, or in the default folder (nullopt). {folder}, or why not.
  CommandOutcome use_folder(const std::optional<std::filesystem::path>& chosen);

 private:
  struct Writing {
    BackupWriter writer;
    std::filesystem::path folder;
    bool failure_recorded = false;
  };

  void record(const BackupAttempt& attempt);
  std::optional<BackupFailure> make_default_folder() const;
  // The backups in `folder`, each with what is known of it; as many of
  // those never read through as the check time allows are read through now.
  std::variant<std::vector<ListedBackup>, BackupFailure> list_checked(
      const std::filesystem::path& folder);
  // Reads `backup` in `folder` through, and notes what that found.
  void check(const std::filesystem::path& folder, ListedBackup& backup);
  void save_checked();

  SettingsKeeper& settings_;
  Clock clock_;
  WriteCall write_;
  std::chrono::milliseconds check_time_;
  std::filesystem::path default_folder_;  // empty when the desktop names no home
  std::filesystem::path records_folder_;  // the web view's profile; empty when unknown
  // The backup folder the shopkeeper chose, as the settings keep it.
  std::optional<std::filesystem::path> chosen_;
  std::optional<BackupAttempt> last_;
  CheckedBackups checked_;
  std::map<std::string, ListedBackup> listed_;  // what the page may open
  Sessions<Writing> writers_;
  Sessions<BackupReader> readers_;
};

// The refusal of a call about a session that is not there: "There is no
// backup being written with the number 7."
Refusal no_backup_session(std::string_view what, std::uint64_t handle);

}  // namespace varnello
