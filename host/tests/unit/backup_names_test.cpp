/*
 * Tests where backups go by default, how their file names are made and read back, and how local
 * times are written. Names are tested in both directions: a stamp turned into a name must come
 * back as the same stamp, and near misses must be refused. Some of the names come from a JSON file
 * at a path fixed when the tests are built. Times are fixed values except in the last test, which
 * changes the time zone of the whole process for a moment and then restores it.
 */
#include "backup/backup_names.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "backup_fixtures.hpp"
#include "file_system.hpp"

namespace varnello {
namespace {

using namespace std::chrono;
using fixtures::at;
using fixtures::full_path;

TEST(DefaultBackupFolder, GoesInTheDocumentsFolderOrElseHome) {
  // Each case is the documents folder as reported, the home folder and the backup folder expected.
  // A documents folder that is absent, empty or relative falls back to home.
  const std::vector<std::tuple<std::optional<std::string_view>, std::string_view, std::string>>
      cases{
          {"/home/asha/Documents", "/home/asha", "/home/asha/Documents/varnello backups"},
          {"/home/asha/दस्तावेज़", "/home/asha", "/home/asha/दस्तावेज़/varnello backups"},
          {"/data/asha-docs/", "/home/asha", "/data/asha-docs/varnello backups"},
          // no documents folder: the desktop reports home itself, or nothing
          {"/home/asha", "/home/asha", "/home/asha/varnello backups"},
          {"/home/asha/", "/home/asha", "/home/asha/varnello backups"},
          {"/home//asha", "/home/asha/", "/home/asha/varnello backups"},
          {std::nullopt, "/home/asha", "/home/asha/varnello backups"},
          {"", "/home/asha", "/home/asha/varnello backups"},
          {"Documents", "/home/asha", "/home/asha/varnello backups"},  // not a place
      };
  // POSIX paths, made this platform's
  for (const auto& [posix_documents, home, expected] : cases) {
    // On Windows a path without a drive is not absolute, so `/home/asha` has to become
    // `E:\home\asha` to count as a full path. An absent folder must stay absent and not turn into
    // an empty string.
    const auto documents =
        posix_documents ? std::optional(full_path(std::string(*posix_documents))) : std::nullopt;
    // path_from_utf8 matters for the Devanagari name: on Windows a path made from a plain narrow
    // string is read in the system's code page.
    EXPECT_EQ(default_backup_folder(documents, full_path(std::string(home))).lexically_normal(),
              path_from_utf8(full_path(expected)))
        << posix_documents.value_or("(none)");
  }
}

TEST(BackupFileName, NamesEachBackupByItsLocalSecondAndCopy) {
  EXPECT_EQ(backup_file_name({at(2026, 12, 16, 14, 30, 5)}), "varnello-2026-12-16-143005.json.gz");
  EXPECT_EQ(backup_file_name({at(2026, 1, 2, 3, 4, 5), 2}), "varnello-2026-01-02-030405-2.json.gz");
  EXPECT_EQ(backup_file_name({at(2027, 2, 28, 23, 59, 59), 137}),
            "varnello-2027-02-28-235959-137.json.gz");
  // The time is compared before the copy number: copy 9 of 14:30:05 is older than copy 1 of
  // 14:30:06.
  EXPECT_LT((BackupStamp{at(2026, 12, 16, 14, 30, 5), 9}),
            (BackupStamp{at(2026, 12, 16, 14, 30, 6), 1}));
  EXPECT_LT((BackupStamp{at(2026, 12, 16, 14, 30, 5), 2}),
            (BackupStamp{at(2026, 12, 16, 14, 30, 5), 3}));
}

// The names the page and its stand-in host make and read as well.
TEST(BackupFileName, AgreesWithTheNamesThePageKnows) {
  std::ifstream in(VARNELLO_BACKUP_NAMES);
  // With exceptions turned off, a missing or broken file gives a value that is no object, so the
  // next line stops the test and prints the path.
  const auto names = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(names.is_object()) << VARNELLO_BACKUP_NAMES;
  for (const auto& named : names["named"]) {
    const auto made = parse_iso_local_time(named["made"].get<std::string>());
    ASSERT_TRUE(made) << named;
    const BackupStamp stamp{*made, named["copy"].get<unsigned>()};
    EXPECT_EQ(backup_file_name(stamp), named["name"]);
    EXPECT_EQ(parse_backup_file_name(named["name"].get<std::string>()), stamp);
  }
  for (const auto& other : names["others"])
    EXPECT_FALSE(parse_backup_file_name(other.get<std::string>())) << other;
  // the order the backups are listed in, newest first
  std::optional<BackupStamp> newer;
  // Each name must be strictly older than the one before it, so two equal stamps fail as well. The
  // first has nothing to be compared with.
  for (const auto& name : names["newestFirst"]) {
    const auto stamp = parse_backup_file_name(name.get<std::string>());
    ASSERT_TRUE(stamp) << name;
    if (newer) EXPECT_LT(*stamp, *newer) << name;
    newer = stamp;
  }
}

TEST(BackupFileName, TakesBackExactlyTheHostsOwnNames) {
  for (const auto stamp :
       {BackupStamp{at(2026, 12, 16, 14, 30, 5)}, BackupStamp{at(2024, 2, 29, 0, 0, 0), 2},
        BackupStamp{at(1999, 12, 31, 23, 59, 59), 9999}}) {
    const auto parsed = parse_backup_file_name(backup_file_name(stamp));
    ASSERT_TRUE(parsed) << backup_file_name(stamp);
    EXPECT_EQ(*parsed, stamp);
  }
  // The good name is 34 characters, and the NUL and `x` make 36. Without the length the string
  // would end at the NUL and be a good name.
  const std::string nul_inside("varnello-2026-12-16-143005.json.gz\0x", 36);
  // A name must match in full: no path, nothing before or after, exact case, a real date and time,
  // and a copy number from 2 to 9999 without leading zeros. `+026` is as wide as a year, so a
  // number reader that accepts a sign would let it through.
  const std::vector<std::string> refused_names{
      "",
      "varnello-2026-12-16-143005.json",
      "varnello-2026-12-16-143005.json.gz.partial",
      ".varnello-k3j9d0a1bq.json.gz.partial",
      "varnello-2026-12-16-143005.JSON.GZ",
      "Varnello-2026-12-16-143005.json.gz",
      "./varnello-2026-12-16-143005.json.gz",
      "../varnello-2026-12-16-143005.json.gz",
      "backups/varnello-2026-12-16-143005.json.gz",
      "/home/asha/varnello-2026-12-16-143005.json.gz",
      "varnello-2026-12-16-143005.json.gz/",
      "varnello-2026-12-16-143005.json.gz ",
      " varnello-2026-12-16-143005.json.gz",
      "varnello-2026-12-16-14300.json.gz",
      "varnello-2026-12-16-1430050.json.gz",
      "varnello-2026-12-16T143005.json.gz",
      "varnello-2026-13-16-143005.json.gz",  // no 13th month
      "varnello-2026-02-29-143005.json.gz",  // not a leap year
      "varnello-2026-12-16-243005.json.gz",  // no 24th hour
      "varnello-2026-12-16-146005.json.gz",
      "varnello-2026-12-16-143060.json.gz",
      "varnello-2026-12-16-143005-1.json.gz",  // the first copy has no number
      "varnello-2026-12-16-143005-02.json.gz",
      "varnello-2026-12-16-143005-.json.gz",
      "varnello-2026-12-16-143005-x.json.gz",
      "varnello-2026-12-16-143005--2.json.gz",
      "varnello-2026-12-16-143005-10000.json.gz",
      "varnello-+026-12-16-143005.json.gz",
      "varnello-2026-12-16-143005.json.gz.json.gz",
      nul_inside,
      std::string(5000, 'x') + ".json.gz",
      "varnello-2026-12-16-143005-" + std::string(4000, '2') + ".json.gz",
  };
  for (const auto& refused : refused_names)
    EXPECT_FALSE(parse_backup_file_name(refused)) << refused;
}

TEST(BackupFileName, TempNamesAreHiddenAndKnownAsTemps) {
  EXPECT_TRUE(is_temp_backup_name(".varnello-k3j9d0a1bq.json.gz.partial"));
  // At least one character must stand between the fixed start and end.
  EXPECT_FALSE(is_temp_backup_name(".varnello-.json.gz.partial"));
  EXPECT_FALSE(is_temp_backup_name("varnello-2026-12-16-143005.json.gz"));
  EXPECT_FALSE(is_temp_backup_name(".settings.json.k3j9d0a1bq.partial"));
}

TEST(LocalTimeText, WritesAndReadsTheStatusTimesAndTheShopsDays) {
  // Hour and minute are below ten, so the zeros in front are tested too; without one, `9:05:00` is
  // refused below.
  const auto time = at(2026, 12, 14, 9, 5, 0);
  EXPECT_EQ(iso_local_time(time), "2026-12-14T09:05:00");
  EXPECT_EQ(parse_iso_local_time("2026-12-14T09:05:00"), time);
  EXPECT_EQ(day_text(time), "14/12/2026");
  for (const std::string_view refused :
       {"", "2026-12-14 09:05:00", "2026-12-14T09:05:00Z", "2026-12-32T09:05:00",
        "2026-12-14T09:05", "2026-12-14T9:05:00"})
    EXPECT_FALSE(parse_iso_local_time(refused)) << refused;
}

// Sets the TZ variable (none: takes it away) and has the C library read it.
void set_time_zone(const char* zone) {
#ifdef _WIN32
  _putenv_s("TZ", zone ? zone : "");
  _tzset();
#else
  zone ? setenv("TZ", zone, 1) : unsetenv("TZ");
  // The C library may go on using the zone it read earlier until this call.
  tzset();
#endif
}

TEST(LocalTimeText, NowIsReadOnTheLocalClock) {
  const char* saved = std::getenv("TZ");
  // Copied before TZ changes, since setenv may leave the pointer from getenv dangling. Later
  // `saved` serves only to tell whether TZ was set.
  const std::string old_zone = saved ? saved : "";
  // POSIX counts offsets west of Greenwich as positive, so -5:30 means five and a half hours ahead
  // of UTC.
  set_time_zone("IST-5:30");  // India, without the time zone files
  const auto utc = floor<seconds>(system_clock::now());
  const auto now = local_now();
  set_time_zone(saved ? old_zone.c_str() : nullptr);
  // Takes the UTC seconds as if they were local and adds the offset: 06:30 UTC becomes 12:00.
  const auto expected = LocalTime{utc.time_since_epoch()} + hours{5} + minutes{30};
  // The clock is read twice, and a second may tick over between the readings, hence the small
  // allowance.
  EXPECT_LE(abs(now - expected), seconds{2}) << iso_local_time(now);
}

}  // namespace
}  // namespace varnello
