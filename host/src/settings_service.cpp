/*
 * Answers the page's settings commands and keeps the backup folder, all through one cached copy of
 * the settings. A command checks its arguments at once, then hands the disk work to a worker,
 * which calls the keeper. The keeper's reads and writes take the mutex first, because loaded()
 * fills the cache on first use. A change is made on a copy, saved, and then put in the cache, so a
 * failed save leaves memory as it was.
 */
#include "settings_service.hpp"

#include "file_system.hpp"

namespace varnello {

namespace {

using nlohmann::json;

std::filesystem::path folder_of(const UserFolders& folders) {
  const auto config = path_from_utf8(folders.config);
  // An empty config would otherwise give the relative path "varnello"; the empty path returned
  // here is what later calls test for.
  if (!config.is_absolute()) return {};
  return settings_folder(config);
}

}  // namespace

SettingsKeeper::SettingsKeeper(const UserFolders& folders) : folder_(folder_of(folders)) {}

Settings& SettingsKeeper::loaded() {
  // Marked before the read, so the file is loaded at most once; a second load would find a bad
  // file already moved aside and overwrite its notice with an empty one.
  if (!std::exchange(loaded_, true) && !folder_.empty()) {
    auto read = load_settings(folder_);
    settings_ = std::move(read.settings);
    notice_ = std::move(read.notice);
  }
  return settings_;
}

std::optional<std::filesystem::path> SettingsKeeper::backup_folder() {
  const std::scoped_lock lock(mutex_);
  return loaded().backup_folder();
}

std::optional<std::string> SettingsKeeper::keep_backup_folder(
    const std::optional<std::filesystem::path>& chosen) {
  const std::scoped_lock lock(mutex_);
  if (folder_.empty())
    return "The backup folder cannot be kept: the desktop names no settings folder.";
  auto changed = loaded();
  if (auto problem = changed.set_backup_folder(chosen)) return as_sentence(*problem);
  if (auto problem = save_settings(folder_, changed)) return as_sentence(*problem);
  settings_ = std::move(changed);
  return std::nullopt;
}

CommandOutcome SettingsKeeper::read_shop() {
  const std::scoped_lock lock(mutex_);
  auto& settings = loaded();
  auto shop = settings.shop();
  std::string notice = std::exchange(notice_, "");
  // A file with "shop": 5 loads without complaint but yields no shop. Unlike notice_, this text
  // comes back on each read until a write stores an object.
  if (!shop && settings.members().contains("shop") && notice.empty())
    notice = "The shop settings in the settings file are not in order; the defaults are used.";
  return Answer{{{"shop", shop ? std::move(*shop) : json(nullptr)},
                 {"notice", notice.empty() ? json(nullptr) : json(notice)}}};
}

CommandOutcome SettingsKeeper::write_shop(const json& shop) {
  const std::scoped_lock lock(mutex_);
  if (folder_.empty())
    return Refusal{"The shop settings cannot be kept: the desktop names no settings folder."};
  auto changed = loaded();
  if (auto problem = changed.set_shop(shop)) return Refusal{*problem};
  if (auto problem = save_settings(folder_, changed)) return Refusal{as_sentence(*problem)};
  settings_ = std::move(changed);
  return Answer{nullptr};
}

SettingsService::SettingsService(Shell& shell, const UserFolders& folders)
    : keeper_(folders), work_(shell) {}

void SettingsService::add_commands(CommandTable& table) {
  table.add("settings.read", CommandTable::Later([this](const json& args, Responder respond) {
              if (auto refusal = not_an_object("settings.read", args))
                return respond(reply_of(*refusal));
              work_.answer([this] { return keeper_.read_shop(); }, std::move(respond));
            }));
  table.add("settings.write", CommandTable::Later([this](json args, Responder respond) {
              if (auto refusal = not_an_object("settings.write", args))
                return respond(reply_of(*refusal));
              const auto shop = args.find("shop");
              // An explicit "shop": null passes this test and is left for set_shop() to refuse.
              if (shop == args.end())
                return respond(
                    reply_of(wrong_argument("settings.write", "shop", "an object of texts", args)));
              // The task owns the object it moved out of args, which ends with this handler.
              work_.answer([this, shop = std::move(*shop)] { return keeper_.write_shop(shop); },
                           std::move(respond));
            }));
}

}  // namespace varnello
