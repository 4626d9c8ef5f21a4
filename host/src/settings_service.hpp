// The program's settings file, owned by one service: the page's commands
// "settings.read" and "settings.write" (the shop's own settings), and for
// the backups the folder the shopkeeper chose. The file is read once, the
// first time anything asks, and written whole on every change.
#pragma once

#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "command_table.hpp"
#include "file_work.hpp"
#include "settings_file.hpp"
#include "shell.hpp"

namespace varnello {

// The settings in memory and on disk. Every call may wait on the disk, so
// it is made on a worker thread; calls from two threads take turns.
class SettingsKeeper {
 public:
  // Reads nothing yet. Only full paths count: a folder the desktop did not
  // name is never guessed relative to wherever the program was started.
  explicit SettingsKeeper(const UserFolders& folders);

  // The program's settings folder; empty when the desktop names none.
  const std::filesystem::path& folder() const { return folder_; }

  // The backup folder the shopkeeper chose; nullopt for the default one.
  std::optional<std::filesystem::path> backup_folder();
  // Keeps `chosen` as the backup folder (nullopt: the default one). Why
  // not, as a sentence.
  std::optional<std::string> keep_backup_folder(const std::optional<std::filesystem::path>& chosen);

  // {shop, notice}: the notice, about a settings file that could not be
  // read, only the first time.
  CommandOutcome read_shop();
  CommandOutcome write_shop(const nlohmann::json& shop);

 private:
  // The settings, read from the file the first time; under `mutex_`.
  Settings& loaded();

  const std::filesystem::path folder_;
  std::mutex mutex_;
  bool loaded_ = false;
  Settings settings_;
  std::string notice_;  // until read once
};

class SettingsService {
 public:
  SettingsService(Shell& shell, const UserFolders& folders);

  // Adds "settings.read" and "settings.write".
  void add_commands(CommandTable& table);

  SettingsKeeper& keeper() { return keeper_; }

 private:
  SettingsKeeper keeper_;
  FileWork work_;  // last: stopped before the keeper goes
};

}  // namespace varnello
