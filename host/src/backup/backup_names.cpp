/*
 * Converts local times to and from text and backup file names, and picks the default backup
 * folder. Formatting splits a time with fields_of; parsing collects numbers with digits_at and has
 * time_of refuse impossible dates. The file name parser finally formats its result again and
 * compares, so a change to the name format must be made in both directions at once.
 */
#include "backup/backup_names.hpp"

#include <cstdio>
#include <ctime>

#include "file_system.hpp"

namespace varnello {

namespace {

using namespace std::chrono;

constexpr std::string_view name_prefix = "varnello-";
constexpr std::string_view name_suffix = ".json.gz";
// Four digits at most, in step with the parser's limit of five characters for a copy part such as
// "-9999".
constexpr unsigned max_copy = 9999;

// The number written in `count` decimal digits at `at`, if they all are digits.
std::optional<unsigned> digits_at(std::string_view text, std::size_t at, std::size_t count) {
  // Checked before any character is read. Callers ask for four digits at most, so `value` cannot
  // overflow.
  if (at + count > text.size()) return std::nullopt;
  unsigned value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
  }
  return value;
}

// Filled by position in braces, so the order of the members matters to every place that builds
// one.
struct Fields {
  unsigned year, month, day, hour, minute, second;
};

// The time from its fields, when they name a real day and time.
std::optional<LocalTime> time_of(const Fields& f) {
  const year_month_day date{year{static_cast<int>(f.year)}, month{f.month}, day{f.day}};
  // date.ok() turns down days such as 30 February; the other tests turn down 24:00:00 and a 60th
  // second.
  if (!date.ok() || f.hour > 23 || f.minute > 59 || f.second > 59) return std::nullopt;
  return local_days{date} + hours{f.hour} + minutes{f.minute} + seconds{f.second};
}

Fields fields_of(LocalTime time) {
  // Rounding down to midnight leaves a remainder from 0 up to a day, even for times before 1970.
  // At 14:30:05 it is 52205 seconds, which hh_mm_ss splits into 14, 30 and 5.
  const auto date_part = floor<days>(time);
  const year_month_day date{date_part};
  const hh_mm_ss clock{time - date_part};
  return {static_cast<unsigned>(static_cast<int>(date.year())),
          static_cast<unsigned>(date.month()),
          static_cast<unsigned>(date.day()),
          static_cast<unsigned>(clock.hours().count()),
          static_cast<unsigned>(clock.minutes().count()),
          static_cast<unsigned>(clock.seconds().count())};
}

}  // namespace

LocalTime local_now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  // The two platforms take the same arguments in opposite order.
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // std::tm counts years from 1900 and months from 0, so 126 and 11 become 2026 and 12.
  return *time_of({static_cast<unsigned>(local.tm_year + 1900),
                   static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday),
                   static_cast<unsigned>(local.tm_hour), static_cast<unsigned>(local.tm_min),
                   // a leap second counts as the one before
                   static_cast<unsigned>(local.tm_sec > 59 ? 59 : local.tm_sec)});
}

std::string iso_local_time(LocalTime time) {
  const auto f = fields_of(time);
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u", f.year, f.month, f.day, f.hour,
                f.minute, f.second);
  return text;
}

std::optional<LocalTime> parse_iso_local_time(std::string_view text) {
  // The length is tested first, which keeps the fixed positions read after it inside the text.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  const auto year = digits_at(text, 0, 4), month = digits_at(text, 5, 2),
             day = digits_at(text, 8, 2), hour = digits_at(text, 11, 2),
             minute = digits_at(text, 14, 2), second = digits_at(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  return time_of({*year, *month, *day, *hour, *minute, *second});
}

std::string day_text(LocalTime time) {
  const auto f = fields_of(time);
  char text[16];
  std::snprintf(text, sizeof text, "%02u/%02u/%04u", f.day, f.month, f.year);
  return text;
}

std::filesystem::path default_backup_folder(std::optional<std::string_view> documents,
                                            std::string_view home) {
  const auto home_folder = path_from_utf8(home);
  // Home is the fallback: it stays the base when the documents folder is unnamed, empty, relative
  // or home itself.
  std::filesystem::path base = home_folder;
  if (documents && !documents->empty()) {
    const auto named = path_from_utf8(*documents);
    // "/home/asha/" and "/home/asha" are one folder.
    const auto same = [](const std::filesystem::path& a, const std::filesystem::path& b) {
      // Appending "" gives both paths a trailing separator, and adds none where one stands
      // already. The comparison is on the text alone: the disk is not asked, so a symbolic link to
      // home counts as another folder.
      return a.lexically_normal() / "" == b.lexically_normal() / "";
    };
    if (named.is_absolute() && !same(named, home_folder)) base = named;
  }
  return base / "varnello backups";
}

std::string backup_file_name(BackupStamp stamp) {
  const auto f = fields_of(stamp.time);
  char text[64];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u-%02u%02u%02u", f.year, f.month, f.day, f.hour,
                f.minute, f.second);
  std::string name(name_prefix);
  name += text;
  // The first copy carries no number, so numbering in names starts at "-2".
  if (stamp.copy > 1) name += "-" + std::to_string(stamp.copy);
  name += name_suffix;
  return name;
}

std::optional<BackupStamp> parse_backup_file_name(std::string_view name) {
  // "varnello-" YYYY "-" MM "-" DD "-" hhmmss ["-" copy] ".json.gz"
  constexpr std::size_t stamp_end = name_prefix.size() + 17;
  // The shortest name is 9 + 17 + 8 = 34 characters. The size test keeps the prefix, stamp and
  // suffix from overlapping, the indexing below in range, and the length given to substr from
  // wrapping below zero.
  if (!name.starts_with(name_prefix) || !name.ends_with(name_suffix) ||
      name.size() < stamp_end + name_suffix.size())
    return std::nullopt;
  const auto at = name_prefix.size();
  if (name[at + 4] != '-' || name[at + 7] != '-' || name[at + 10] != '-') return std::nullopt;
  const auto year = digits_at(name, at, 4), month = digits_at(name, at + 5, 2),
             day = digits_at(name, at + 8, 2), hour = digits_at(name, at + 11, 2),
             minute = digits_at(name, at + 13, 2), second = digits_at(name, at + 15, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  const auto time = time_of({*year, *month, *day, *hour, *minute, *second});
  if (!time) return std::nullopt;

  BackupStamp stamp{*time, 1};
  // Whatever stands between the seconds and the suffix: nothing for a first copy, "-2" for a
  // second.
  const auto copy_text = name.substr(stamp_end, name.size() - stamp_end - name_suffix.size());
  if (!copy_text.empty()) {
    if (copy_text.size() < 2 || copy_text.size() > 5 || copy_text[0] != '-') return std::nullopt;
    const auto copy = digits_at(copy_text, 1, copy_text.size() - 1);
    if (!copy || *copy > max_copy) return std::nullopt;
    stamp.copy = *copy;
  }
  // Only the host's own spelling: no "-1", no leading zeros.
  if (backup_file_name(stamp) != name) return std::nullopt;
  return stamp;
}

bool is_temp_backup_name(std::string_view name) {
  // The size must be strictly greater, so something has to stand between prefix and suffix.
  // Refusing "/" keeps the name to a single path component.
  return name.size() > temp_prefix.size() + temp_suffix.size() && name.starts_with(temp_prefix) &&
         name.ends_with(temp_suffix) && name.find('/') == std::string_view::npos;
}

}  // namespace varnello
