// The page's backup commands ("backup.state", "backup.begin", ...,
// "backup.useDefaultFolder"). Their arguments are read on the UI loop, and
// what cannot be taken is refused at once; their file work runs on the
// service's worker thread, in the order the page called (BackupDesk), and
// the answer comes back on the UI loop. The page never names a path: it gets the backups'
// names from the host and may only send those back.
//
// Writing overlaps: an appended piece is answered as soon as it is queued,
// while the worker compresses it, so the page reads its next records
// meanwhile; only when more than 8 MiB of text wait to be compressed does
// an append wait for the worker. A piece that failed to be written makes the
// next append, or the finish, refuse with the reason.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "backup/backup_desk.hpp"
#include "command_table.hpp"
#include "file_work.hpp"
#include "settings_service.hpp"
#include "shell.hpp"

namespace varnello {

// The most text one "backup.append" may carry, in bytes of UTF-8.
inline constexpr std::size_t largest_backup_piece = std::size_t{4} << 20;
// Text appended but not compressed yet beyond which appends are answered
// only as the worker catches up.
inline constexpr std::size_t most_uncompressed_text = std::size_t{8} << 20;

class BackupService {
 public:
  // Starts the worker, which first clears what backups cut off by a crash
  // left behind. Uses `shell` for the user's folders, the folder chooser
  // and the way back to the UI loop, and `settings` (which outlives the
  // service) for the folder the shopkeeper chose; `clock` and `write` stand
  // in for the local time and write(2) in tests.
  BackupService(Shell& shell, SettingsKeeper& settings, BackupDesk::Clock clock = local_now,
                WriteCall write = system_write());
  // Waits for the file work under way; calls still queued are refused.
  ~BackupService() = default;
  BackupService(const BackupService&) = delete;
  BackupService& operator=(const BackupService&) = delete;

  // Adds the service's commands, each called on the UI loop and answering
  // at once or when its work is done.
  void add_commands(CommandTable& table);

 private:
  // Runs `work` on the desk, on the worker, and answers with its outcome.
  void run(std::function<CommandOutcome(BackupDesk&)> work, Responder respond);

  void begin(const nlohmann::json& args, Responder respond);
  void append(BackupDesk::Handle handle, std::string text, Responder respond);
  void appended(BackupDesk::Handle handle, std::size_t size, std::optional<std::string> failure);
  void choose_folder(Responder respond);

  struct Writing {
    std::optional<std::string> failure;  // of a piece already answered
  };
  struct HeldAppend {
    BackupDesk::Handle handle;
    Responder respond;
  };

  Shell& shell_;
  std::optional<BackupDesk> desk_;  // made and used on the worker only

  // On the UI loop only:
  std::map<BackupDesk::Handle, Writing> writing_;
  std::size_t uncompressed_ = 0;
  std::deque<HeldAppend> held_;
  bool choosing_ = false;

  FileWork work_;  // last: stopped before the members its jobs use go
};

}  // namespace varnello
