/*
 * Turns the JSON object of the settings file into checked, typed values and back. Loading parses
 * the text; a file that is there but unusable is moved aside if possible, and the caller gets
 * defaults with a notice. The setters check the whole value before they touch the stored object,
 * so a refused value leaves it unchanged. Saving writes that entire object, unknown members
 * included, over the old file in one step.
 */
#include "settings_file.hpp"

#include "file_system.hpp"

namespace varnello {

namespace {

using nlohmann::json;

constexpr const char* backup_folder_key = "backupFolder";
constexpr const char* shop_key = "shop";
constexpr std::size_t longest_shop_text = 500;  // characters
constexpr std::size_t largest_shop = 8192;      // bytes of its JSON text

// Moves the unreadable file aside under the first free name of
// "settings.json.bad", "settings.json.bad.2", ...; the name it took, or why
// it could not.
std::variant<std::string, std::error_code> set_aside(const std::filesystem::path& folder) {
  auto opened = Folder::open(folder);
  if (auto* error = std::get_if<std::error_code>(&opened)) return *error;
  const auto& place = std::get<Folder>(opened);
  const std::string bad = std::string(settings_file_name) + ".bad";
  constexpr unsigned attempts = 100;
  // The names run from settings.json.bad through settings.json.bad.2 to settings.json.bad.100;
  // there is no .bad.1.
  for (unsigned n = 1; n <= attempts; ++n) {
    const auto name = n == 1 ? bad : bad + "." + std::to_string(n);
    const auto error = place.rename_without_replacing(settings_file_name, name);
    if (!error) {
      place.sync();
      return name;
    }
    if (error != std::errc::file_exists) return error;
  }
  return std::make_error_code(std::errc::file_exists);
}

// Whether `text` can be written as a JSON string: valid UTF-8.
bool is_utf8(const std::string& text) {
  // dump() in its default strict mode throws type_error on invalid UTF-8, so the attempt is the
  // test and its text is thrown away.
  try {
    static_cast<void>(json(text).dump());
    return true;
  } catch (const json::type_error&) {
    return false;
  }
}

// Characters (Unicode code points) of UTF-8 text.
std::size_t characters(const std::string& text) {
  std::size_t count = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped: "é" is C3 A9, where C3 counts and
  // A9 does not, giving 1.
  for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
  return count;
}

}  // namespace

Settings::Settings(json members) {
  // Anything else leaves the empty object of the initializer, since erasing by key throws on a
  // value that is no object.
  if (members.is_object()) members_ = std::move(members);
}

std::optional<std::filesystem::path> Settings::backup_folder() const {
  const auto member = members_.find(backup_folder_key);
  // A member of the wrong type or a relative path reads as no choice, yet it stays in the object
  // and is written back by the next save.
  if (member == members_.end() || !member->is_string()) return std::nullopt;
  auto folder = path_from_utf8(member->get<std::string>());
  if (!folder.is_absolute()) return std::nullopt;
  return folder;
}

std::optional<std::string> Settings::set_backup_folder(
    const std::optional<std::filesystem::path>& folder) {
  if (!folder) {
    members_.erase(backup_folder_key);
    return std::nullopt;
  }
  const auto name = utf8_path(*folder);
  if (!folder->is_absolute()) return "the folder " + name + " is not a full path";
  // Windows' names are UTF-16, and one with a lone surrogate has no text.
  if (!is_utf8(name) || path_from_utf8(name) != *folder)
    return "the name of the folder " + name + " is not UTF-8 text";
  members_[backup_folder_key] = name;
  return std::nullopt;
}

std::optional<json> Settings::shop() const {
  const auto member = members_.find(shop_key);
  if (member == members_.end() || !member->is_object()) return std::nullopt;
  return *member;
}

std::optional<std::string> Settings::set_shop(const json& shop) {
  if (!shop.is_object()) return "The shop settings must be an object of texts.";
  for (const auto& [key, value] : shop.items()) {
    if (!value.is_string()) return "The shop setting \"" + key + "\" must be a text.";
    if (characters(value.get<std::string>()) > longest_shop_text)
      return "The shop setting \"" + key + "\" is longer than " +
             std::to_string(longest_shop_text) + " characters.";
  }
  // This measures compact JSON with keys, quotes and escapes: 17 texts of 500 ASCII letters pass
  // one by one but exceed 8192 bytes together. The replace handler keeps invalid UTF-8 from
  // throwing here.
  if (shop.dump(-1, ' ', false, json::error_handler_t::replace).size() > largest_shop)
    return "The shop settings are larger than " + std::to_string(largest_shop / 1024) + " KiB.";
  // Replaces the former shop object as a whole; a key absent from the new one is gone.
  members_[shop_key] = shop;
  return std::nullopt;
}

std::filesystem::path settings_folder(const std::filesystem::path& config_home) {
  return config_home / "varnello";
}

LoadedSettings load_settings(const std::filesystem::path& folder) {
  auto read = read_whole_file(folder / settings_file_name);
  std::string problem;
  if (auto* error = std::get_if<std::error_code>(&read)) {
    // No file is the normal first start: defaults, no notice, and nothing to move aside.
    if (*error == std::errc::no_such_file_or_directory) return {};
    problem = error->message();
  } else {
    // With exceptions off, bad text gives a discarded value, for which is_object() is false. An
    // empty file is thus reported as not valid JSON, while [1] parses and is reported as holding
    // no object.
    auto members = json::parse(std::get<std::string>(read), nullptr, false);
    if (members.is_object()) return {Settings(std::move(members)), ""};
    problem = members.is_discarded() ? "it is not valid JSON" : "it holds no JSON object";
  }
  std::string notice =
      "The settings file could not be read (" + problem + "); the program uses its defaults.";
  auto aside = set_aside(folder);
  if (auto* name = std::get_if<std::string>(&aside))
    notice += " The unreadable file was kept as " + *name + ".";
  else
    notice += " The unreadable file could not be set aside (" +
              std::get<std::error_code>(aside).message() + ").";
  return {Settings(), notice};
}

std::optional<std::string> save_settings(const std::filesystem::path& folder,
                                         const Settings& settings) {
  if (const auto error = write_json_file(folder, settings_file_name, settings.members()))
    return "the settings could not be saved in " + utf8_path(folder) + " (" + error.message() + ")";
  return std::nullopt;
}

std::error_code write_json_file(const std::filesystem::path& folder, std::string_view name,
                                const json& value) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // create_directories reports no error for a folder that exists already.
  if (error) return error;
  // Every text in it came through the JSON parser or was checked; nothing
  // is replaced in practice.
  return replace_file_atomically(folder, name,
                                 value.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
}

}  // namespace varnello
