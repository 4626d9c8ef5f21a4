/*
 * Keeps the outcome of the last backup attempt in a small JSON file, and words the warning the
 * shopkeeper sees. Saving and loading mirror each other, so a key changed in one must change in
 * the other. backup_warning reads no file: it works from the attempt and the listing it is given.
 */
#include "backup/backup_status.hpp"

#include <nlohmann/json.hpp>

#include "file_system.hpp"
#include "settings_file.hpp"

namespace varnello {

namespace {

using nlohmann::json;

constexpr std::chrono::days stale_after{3};

// The member `key` of `object` if it is a text, else "".
std::string text_member(const json& object, const char* key) {
  const auto member = object.find(key);
  return member != object.end() && member->is_string() ? member->get<std::string>() : "";
}

}  // namespace

std::string_view backup_advice(FailureKind kind) {
  switch (kind) {
    case FailureKind::folder_missing:
      return "Plug in the drive or choose another folder on the Backup screen.";
    case FailureKind::disk_full:
      return "Make room on the drive or choose another folder on the Backup screen.";
    case FailureKind::not_allowed: return "Choose a folder you may write to on the Backup screen.";
    // Leaves the switch for the general advice below, which also serves a value outside the listed
    // kinds.
    case FailureKind::other: break;
  }
  return "Try again on the Backup screen, or choose another folder there.";
}
std::optional<BackupAttempt> load_backup_status(const std::filesystem::path& folder) {
  auto read = read_whole_file(folder / backup_status_file_name);
  if (!std::holds_alternative<std::string>(read)) return std::nullopt;
  // With `false` the parser does not throw on bad JSON but returns a discarded value. That is no
  // object, so the next test catches it too.
  const auto record = json::parse(std::get<std::string>(read), nullptr, false);
  if (!record.is_object()) return std::nullopt;
  const auto time = parse_iso_local_time(text_member(record, "time"));
  const auto ok = record.find("ok");
  // Time and outcome are required; without either the record counts as no attempt at all. The
  // other members may be missing.
  if (!time || ok == record.end() || !ok->is_boolean()) return std::nullopt;
  return BackupAttempt{
      *time,
      ok->get<bool>(),
      text_member(record, "name"),
      {failure_kind_from_word(text_member(record, "kind")), text_member(record, "reason")}};
}

std::optional<std::string> save_backup_status(const std::filesystem::path& folder,
                                              const BackupAttempt& attempt) {
  json record{{"time", iso_local_time(attempt.time)}, {"ok", attempt.ok}, {"name", attempt.name}};
  // A successful attempt is saved without these two, and loading accepts their absence.
  if (!attempt.ok) {
    record["kind"] = failure_kind_word(attempt.failure.kind);
    record["reason"] = attempt.failure.reason;
  }
  if (const auto error = write_json_file(folder, backup_status_file_name, record))
    return "the backup status could not be saved in " + utf8_path(folder) + " (" + error.message() +
           ")";
  return std::nullopt;
}

std::optional<std::string> backup_warning(const std::optional<BackupAttempt>& last,
                                          const std::vector<ListedBackup>& backups, LocalTime now) {
  // With no attempt on record there is no warning, even if the folder holds no backup.
  if (!last) return std::nullopt;
  // A failed last attempt comes first, however recent the newest good backup is.
  if (!last->ok)
    return "The last backup failed on " + day_text(last->time) + ": " + last->failure.reason +
           ". " + std::string(backup_advice(last->failure.kind));
  // Found by comparing stamps, so the order of `backups` does not matter. Entries not yet checked
  // are passed over, so a fresh listing would yield none.
  const ListedBackup* newest = nullptr;
  for (const auto& backup : backups)
    if (backup.good() && (!newest || newest->info.stamp < backup.info.stamp)) newest = &backup;
  if (!newest)
    return std::string(
        "There is no good backup in the backup folder. Make one on the Backup "
        "screen.");
  const auto age = now - newest->info.stamp.time;
  // The age is compared to the second: exactly 72 hours gives no warning, one second more does and
  // reads "3 days old". A stamp later than `now` gives a negative age and no warning.
  if (age <= stale_after) return std::nullopt;
  // Rounded down, so 4 days and 23 hours read as 4. The number is 3 or more here, which suits the
  // plural "days".
  const auto age_days = std::chrono::floor<std::chrono::days>(age).count();
  return "The last good backup is " + std::to_string(age_days) +
         " days old. Make one on the Backup screen, and check that automatic backups can reach "
         "their folder.";
}

}  // namespace varnello
