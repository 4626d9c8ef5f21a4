/*
 * Turns the files of a backup folder into a list sorted newest first, and deletes those that have
 * aged out. Listing filters the folder's entries by name and reads each header. Pruning takes such
 * a list back, hands the stamps of its good entries to backups_to_delete, and removes the files at
 * the positions that returns. That middle step works on stamps and a time alone and touches no
 * disk. Listing leaves `checked` false, so a caller must set it before pruning will delete
 * anything.
 */
#include "backup/backup_list.hpp"

#include <algorithm>
#include <numeric>
#include <set>

namespace varnello {

namespace {

using namespace std::chrono;

constexpr int keep_all_days = 7;
constexpr int keep_daily_days = 30;
constexpr int keep_monthly_months = 12;

// Months on one running count, so that differences hold across a year's end: December 2026 is 2026
// * 12 + 12 = 24324 and January 2027 is 24325, one apart.
int month_number(local_days day) {
  const year_month_day date{day};
  return static_cast<int>(date.year()) * 12 + static_cast<int>(static_cast<unsigned>(date.month()));
}

ListedBackup listed(const Folder& folder, const std::string& name) {
  ListedBackup entry;
  entry.info.name = name;
  auto opened = open_backup_file(folder, name);
  if (auto* problem = std::get_if<std::string>(&opened)) {
    // Dereferenced untested because list_in passes only names that parse. Taking the stamp from
    // the name lets a file that cannot be opened still sort into its place.
    entry.info.stamp = *parse_backup_file_name(name);
    entry.problem = *problem;
    return entry;
  }
  auto& file = std::get<OpenBackup>(opened);
  entry.info.stamp = file.stamp;
  entry.info.size = file.size;
  entry.info.modified = file.modified;
  GzipReader text(std::move(file.file));
  auto header = read_backup_header(text);
  if (auto* problem = std::get_if<std::string>(&header))
    entry.problem = *problem;
  else
    entry.info.header = std::move(std::get<BackupHeader>(header));
  return entry;
}

std::variant<std::vector<ListedBackup>, BackupFailure> list_in(const Folder& folder) {
  auto entries = folder.list();
  if (auto* error = std::get_if<std::error_code>(&entries))
    return BackupFailure{failure_kind(*error), "the backup folder " + utf8_path(folder.path()) +
                                                   " cannot be read (" + error->message() + ")"};
  std::vector<ListedBackup> backups;
  for (const auto& entry : std::get<std::vector<FolderEntry>>(entries))
    if (parse_backup_file_name(entry.name)) backups.push_back(listed(folder, entry.name));
  std::sort(backups.begin(), backups.end(), [](const ListedBackup& a, const ListedBackup& b) {
    return b.info.stamp < a.info.stamp;
  });
  return backups;
}

}  // namespace

std::variant<std::vector<ListedBackup>, BackupFailure> list_backups(
    const std::filesystem::path& folder) {
  auto opened = Folder::open(folder);
  if (auto* error = std::get_if<std::error_code>(&opened)) return folder_failure(folder, *error);
  return list_in(std::get<Folder>(opened));
}

std::vector<std::size_t> backups_to_delete(const std::vector<BackupStamp>& stamps, LocalTime now) {
  // Positions are sorted rather than the stamps themselves, so the result refers to the caller's
  // own order.
  std::vector<std::size_t> newest_first(stamps.size());
  std::iota(newest_first.begin(), newest_first.end(), std::size_t{0});
  std::sort(newest_first.begin(), newest_first.end(),
            [&](std::size_t a, std::size_t b) { return stamps[b] < stamps[a]; });

  const auto today = floor<days>(now);
  const int this_month = month_number(today);
  std::set<local_days> days_seen;
  std::set<int> months_seen;
  std::vector<std::size_t> doomed;
  for (std::size_t rank = 0; rank < newest_first.size(); ++rank) {
    const auto index = newest_first[rank];
    const auto day = floor<days>(stamps[index].time);
    // The first seen of a day or a month is its newest. A backup dated after
    // now (a clock put back) counts as recent.
    const bool newest_of_day = days_seen.insert(day).second;
    // Both sets are filled for every backup, even one already kept for its age. Otherwise an older
    // backup would pass for the newest of its month.
    const bool newest_of_month = months_seen.insert(month_number(day)).second;
    const auto age_days = (today - day).count();
    // With now on 16 December 2026, 10 December (6 days) stays whatever else that day holds, while
    // 9 December (7 days) needs to be its day's newest. From 16 November (30 days) back, only a
    // month's newest stays. January 2026 is 11 months back and qualifies; December 2025 is 12 and
    // does not.
    const bool keep = rank == 0 || age_days < keep_all_days ||
                      (newest_of_day && age_days < keep_daily_days) ||
                      (newest_of_month && this_month - month_number(day) < keep_monthly_months);
    if (!keep) doomed.push_back(index);
  }
  return doomed;
}

PruneReport prune_backups(const std::filesystem::path& folder,
                          const std::vector<ListedBackup>& listed, LocalTime now) {
  PruneReport report;
  auto opened = Folder::open(folder);
  if (auto* error = std::get_if<std::error_code>(&opened)) {
    report.failures.push_back(folder_failure(folder, *error).reason);
    return report;
  }
  const auto& place = std::get<Folder>(opened);
  // `good` and `stamps` run in step, so a position returned for one picks the same backup in the
  // other. The pointers lead into `listed`, which must stay unchanged meanwhile.
  std::vector<const ListedBackup*> good;
  for (const auto& backup : listed)
    if (backup.good()) good.push_back(&backup);
  std::vector<BackupStamp> stamps;
  stamps.reserve(good.size());
  for (const auto* backup : good) stamps.push_back(backup->info.stamp);

  for (const auto index : backups_to_delete(stamps, now)) {
    const auto& name = good[index]->info.name;
    // A file that cannot be removed is reported and the loop goes on to the next.
    if (const auto error = place.remove(name))
      report.failures.push_back("the old backup " + name + " could not be deleted (" +
                                error.message() + ")");
    else
      report.deleted.push_back(name);
  }
  if (!report.deleted.empty()) place.sync();
  std::sort(report.deleted.begin(), report.deleted.end());
  return report;
}

}  // namespace varnello
