// The program's own settings, kept apart from the shop's data: one JSON
// object in $XDG_CONFIG_HOME/varnello/settings.json. The host reads the
// members it needs through typed getters and keeps every other member as it
// found it, so the settings of a newer version survive an older one.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace varnello {

class Settings {
 public:
  Settings() = default;
  // The members of a settings file; anything but an object gives the defaults.
  explicit Settings(nlohmann::json members);

  // The backup folder the shopkeeper chose; nullopt for the default one.
  std::optional<std::filesystem::path> backup_folder() const;
  // Chooses the backup folder (nullopt: back to the default). Why not, for
  // a folder that is no full path.
  std::optional<std::string> set_backup_folder(const std::optional<std::filesystem::path>& folder);

  // The shop's own settings as the page wrote them (its name, address, ...):
  // an object of texts; nullopt when there are none, or the member is no
  // object.
  std::optional<nlohmann::json> shop() const;
  // Keeps `shop`: an object whose members are texts of at most 500
  // characters each, 8 KiB in all. Why not, for anything else.
  std::optional<std::string> set_shop(const nlohmann::json& shop);

  const nlohmann::json& members() const { return members_; }

 private:
  nlohmann::json members_ = nlohmann::json::object();
};

inline constexpr std::string_view settings_file_name = "settings.json";

// The program's folder of settings in the desktop's configuration folder.
std::filesystem::path settings_folder(const std::filesystem::path& config_home);

struct LoadedSettings {
  Settings settings;
  // For the shopkeeper, when the file was there but could not be read;
  // empty otherwise.
  std::string notice;
};

// The settings in `folder`, or the defaults: silently when there is no file
// yet; with a notice when it cannot be read, after moving it aside (never
// deleting it) so that saving does not replace it.
LoadedSettings load_settings(const std::filesystem::path& folder);

// Writes the settings into `folder` (made if need be) in one step. Why not,
// if it failed.
std::optional<std::string> save_settings(const std::filesystem::path& folder,
                                         const Settings& settings);

// Writes `value` as the file `name` in the settings folder `folder`, making
// the folder if need be, in one step.
std::error_code write_json_file(const std::filesystem::path& folder, std::string_view name,
                                const nlohmann::json& value);

}  // namespace varnello
