/*
 * Keeps the size, time and verdict of the last full reading, by backup folder and then by file
 * name. The constructor fills `folders_` from the JSON record and found() answers from it. note()
 * and keep_only() change it in memory and raise `changed_`, and nothing reaches the disk until
 * save() is called.
 */
#include "backup/checked_backups.hpp"

#include <nlohmann/json.hpp>

#include "file_system.hpp"
#include "settings_file.hpp"

namespace varnello {

namespace {

using nlohmann::json;

// {"folders": {"/home/…/varnello backups": {"varnello-….json.gz":
//   {"size": 1234, "modified": 1765866605123456789, "problem": "…"}}}}
template <typename Number>
bool number_in(const json& object, const char* key, Number& out) {
  const auto member = object.find(key);
  if (member == object.end() || !member->is_number_integer()) return false;
  out = member->get<Number>();
  return true;
}

}  // namespace

CheckedBackups::CheckedBackups(std::filesystem::path settings_folder)
    : settings_folder_(std::move(settings_folder)) {
  if (settings_folder_.empty()) return;
  auto read = read_whole_file(settings_folder_ / checked_backups_file_name);
  if (!std::holds_alternative<std::string>(read)) return;
  // With exceptions turned off, broken JSON gives a discarded value, which is not an object, so
  // the checks below leave the record empty.
  const auto record = json::parse(std::get<std::string>(read), nullptr, false);
  const auto folders = record.is_object() ? record.find("folders") : record.end();
  if (folders == record.end() || !folders->is_object()) return;
  for (const auto& [folder, files] : folders->items()) {
    if (!files.is_object()) continue;
    for (const auto& [name, file] : files.items()) {
      // An entry without a whole-number size and time is skipped by itself; the others are still
      // loaded.
      Entry entry;
      if (!file.is_object() || !number_in(file, "size", entry.size) ||
          !number_in(file, "modified", entry.modified))
        continue;
      // save() leaves "problem" out for a good backup, so a missing key means "". A value that is
      // not a text drops the entry, so the file is not taken as good on a damaged record.
      if (const auto problem = file.find("problem"); problem != file.end()) {
        if (!problem->is_string()) continue;
        entry.problem = problem->get<std::string>();
      }
      folders_[folder].emplace(name, std::move(entry));
    }
  }
}

std::optional<std::string> CheckedBackups::found(const std::filesystem::path& folder,
                                                 const BackupInfo& file) const {
  const auto in = folders_.find(utf8_path(folder));
  if (in == folders_.end()) return std::nullopt;
  const auto entry = in->second.find(file.name);
  // Both must match: a file noted at 1234 bytes that now has 1300 gives nullopt, although its name
  // is known.
  if (entry == in->second.end() || entry->second.size != file.size ||
      entry->second.modified != file.modified)
    return std::nullopt;
  return entry->second.problem;
}

void CheckedBackups::note(const std::filesystem::path& folder, const BackupInfo& file,
                          std::string problem) {
  folders_[utf8_path(folder)][file.name] = {file.size, file.modified, std::move(problem)};
  changed_ = true;
}

void CheckedBackups::keep_only(const std::filesystem::path& folder,
                               const std::set<std::string>& present) {
  const auto in = folders_.find(utf8_path(folder));
  if (in == folders_.end()) return;
  // `|=` keeps a change noted earlier when nothing is erased here.
  changed_ |= std::erase_if(in->second,
                            [&](const auto& entry) { return !present.contains(entry.first); }) > 0;
  if (in->second.empty()) folders_.erase(in);
}

std::optional<std::string> CheckedBackups::save() {
  if (!changed_ || settings_folder_.empty()) return std::nullopt;
  auto folders = json::object();
  for (const auto& [folder, files] : folders_) {
    auto& listed = folders[folder] = json::object();
    for (const auto& [name, entry] : files) {
      json file{{"size", entry.size}, {"modified", entry.modified}};
      if (!entry.problem.empty()) file["problem"] = entry.problem;
      listed[name] = std::move(file);
    }
  }
  if (const auto error =
          write_json_file(settings_folder_, checked_backups_file_name, json{{"folders", folders}}))
    return "the record of the backups read back could not be saved in " +
           utf8_path(settings_folder_) + " (" + error.message() + ")";
  // Reached only after a successful write; after a failure the flag stays up, so the next save()
  // tries again.
  changed_ = false;
  return std::nullopt;
}

}  // namespace varnello
