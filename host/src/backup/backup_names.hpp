// Where the automatic backups go and what they are called. The host names
// every backup file itself, and takes back from the page only names it can
// parse as its own: that is what keeps the page to the backup folder.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varnello {

// A moment on the local wall clock, to the second.
using LocalTime = std::chrono::local_seconds;

// The local time now.
LocalTime local_now();

// "2026-12-16T14:30:05", and back (nullopt for any other text).
std::string iso_local_time(LocalTime time);
std::optional<LocalTime> parse_iso_local_time(std::string_view text);

// "16/12/2026": a day as the shop writes it.
std::string day_text(LocalTime time);

// The "varnello backups" folder in the documents folder the desktop names,
// or in the home folder when it names none (the desktop then reports the
// home folder itself).
std::filesystem::path default_backup_folder(std::optional<std::string_view> documents,
                                            std::string_view home);

// When a backup was made, and which of the backups of that second it is
// (1 for the first, 2 for the next...). Later backups compare greater.
struct BackupStamp {
  LocalTime time;
  unsigned copy = 1;
  bool operator==(const BackupStamp&) const = default;
  friend bool operator<(const BackupStamp& a, const BackupStamp& b) {
    return a.time < b.time || (a.time == b.time && a.copy < b.copy);
  }
};

// "varnello-2026-12-16-143005.json.gz", or "varnello-2026-12-16-143005-2.json.gz"
// for the second copy of that second.
std::string backup_file_name(BackupStamp stamp);

// The stamp of one of the names above, and nullopt for every other text.
std::optional<BackupStamp> parse_backup_file_name(std::string_view name);

// Backups are written under names like ".varnello-k3j9d0a1bq.json.gz.partial"
// until they are whole.
inline constexpr std::string_view temp_prefix = ".varnello-";
inline constexpr std::string_view temp_suffix = ".json.gz.partial";
bool is_temp_backup_name(std::string_view name);

}  // namespace varnello
