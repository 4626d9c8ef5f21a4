/*
 * Tests how a folder's backups are listed and which old ones are deleted. Listing reads the
 * headers, and pruning then works from that list and a `now` that the test supplies, so results do
 * not depend on the day the tests run. The rule for what to keep is tried first on bare times,
 * from a table, and then through real files. A fresh listing leaves its entries unchecked, and
 * pruning deletes only entries that are marked as checked and have no problem, so the mark has to
 * be set between the two calls.
 */
#include "backup/backup_list.hpp"

#include <set>

#include "backup_fixtures.hpp"

namespace varnello {
namespace {

using namespace fixtures;

// Dereferences without a look, so it may be given only text that parses, such as the fixed times
// in this file.
LocalTime iso(const char* text) { return *parse_iso_local_time(text); }

TEST(BackupList, ListsTheHostsBackupsNewestFirstWithWhatTheirHeadersSay) {
  TempFolder folder;
  const auto good = gzip(small_backup_text());
  put_file(folder / "varnello-2026-12-14-090000.json.gz", good);
  put_file(folder / "varnello-2026-12-16-090000.json.gz", good);
  // The header claims three stock items and seven invoices while the lists are empty. The listing
  // must still show no problem, because it does not compare counts with records.
  put_file(folder / "varnello-2026-12-16-090000-2.json.gz", gzip(backup_text(3, 0, 7, {}, {}, {})));
  put_file(folder / "varnello-2026-12-15-090000.json.gz", good.substr(0, 20));
  put_file(folder / "varnello-2026-12-13-090000.json.gz", "not compressed");
  // A directory with a backup's name is listed with a problem, not skipped.
  std::filesystem::create_directory(folder / "varnello-2026-12-12-090000.json.gz");
  // not the host's: left out
  put_file(folder / ".varnello-k3j9d0a1bq.json.gz.partial", good);
  // The data is good, so the name alone, which lacks `.gz`, keeps this file out.
  put_file(folder / "varnello-2026-12-17-090000.json", good);
  put_file(folder / "Customers-2026-12-16.json", "[]");

  auto listing = list_backups(folder.path());
  ASSERT_TRUE(std::holds_alternative<std::vector<ListedBackup>>(listing));
  const auto& backups = std::get<std::vector<ListedBackup>>(listing);
  std::vector<std::pair<std::string, std::string>> seen;
  seen.reserve(backups.size());
  // Pairs in listing order let one comparison cover which files are listed, their order and their
  // problems. Of two backups made in the same second, copy 2 is the newer and comes first.
  for (const auto& backup : backups) seen.emplace_back(backup.info.name, backup.problem);
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{
                      {"varnello-2026-12-16-090000-2.json.gz", ""},
                      {"varnello-2026-12-16-090000.json.gz", ""},
                      {"varnello-2026-12-15-090000.json.gz", "it is cut short"},
                      {"varnello-2026-12-14-090000.json.gz", ""},
                      {"varnello-2026-12-13-090000.json.gz", "it is not gzip data"},
                      {"varnello-2026-12-12-090000.json.gz", "it is not a file"},
                  }));
  // a header says what a file should hold, not that it holds it
  for (const auto& backup : backups) EXPECT_FALSE(backup.good()) << backup.info.name;
  EXPECT_EQ(backups[0].info.header.counts, (StoreCounts{3, 0, 7}));
  EXPECT_EQ(backups[0].info.stamp, (BackupStamp{at(2026, 12, 16, 9, 0, 0), 2}));
  EXPECT_EQ(backups[1].info.header,
            (BackupHeader{"1.0.2", "2026-12-16T06:30:00.000Z", StoreCounts{1, 2, 0}}));
  EXPECT_EQ(backups[1].info.size, good.size());
  // A file whose header cannot be read still gets its size: the 20 bytes left by the cut above.
  EXPECT_EQ(backups[2].info.size, 20u);
}

TEST(BackupList, SaysWhenTheFolderIsNotThere) {
  TempFolder folder;
  auto listing = list_backups(folder / "usb");
  ASSERT_TRUE(std::holds_alternative<BackupFailure>(listing));
  EXPECT_EQ(std::get<BackupFailure>(listing),
            (BackupFailure{FailureKind::folder_missing,
                           "the backup folder " + (folder / "usb").string() + " is not there"}));
  // A folder that is there but empty gives an empty list, not a failure. The two must stay
  // distinct, or a drive that is not plugged in would look like one without backups.
  auto empty = list_backups(folder.path());
  ASSERT_TRUE(std::holds_alternative<std::vector<ListedBackup>>(empty));
  EXPECT_TRUE(std::get<std::vector<ListedBackup>>(empty).empty());
}

// One row of the keep rule's table. The rule answers with indexes into the stamps it is given, and
// these are passed in the order of `backups`, so index i in the answer is entry i here.
struct KeepCase {
  const char* what;
  const char* now;
  std::vector<std::pair<const char*, bool>> backups;  // when made, and whether it stays
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// KeepCase. Without it a case would be shown as a dump of its bytes.
void PrintTo(const KeepCase& c, std::ostream* out) { *out << c.what; }

class KeepRule : public testing::TestWithParam<KeepCase> {};

TEST_P(KeepRule, KeepsRecentBackupsAndThinsOutOlderOnes) {
  const auto& c = GetParam();
  std::vector<BackupStamp> stamps;
  for (const auto& [made, stays] : c.backups) stamps.push_back({iso(made)});
  const auto doomed = backups_to_delete(stamps, iso(c.now));
  // The set gives a quick lookup and also exposes repeats: an index returned twice would make the
  // set smaller than the list.
  const std::set<std::size_t> going(doomed.begin(), doomed.end());
  EXPECT_EQ(going.size(), doomed.size()) << "each once";
  for (std::size_t i = 0; i < c.backups.size(); ++i)
    EXPECT_EQ(!going.contains(i), c.backups[i].second) << c.backups[i].first;
}

// Days are counted by the calendar, with today as the first. From 16 December 2026 the 7th day is
// the 10th, so both its backups stay, while the 9th keeps only its newest. The 30th day is 17
// November: 16 days of December and 14 of November. Months count the same way: January 2026 is the
// 12th, so a backup from the last second of 2025 goes. From 1 January 2027 the 7th day is 26
// December and the 12th month is February 2026.
INSTANTIATE_TEST_SUITE_P(
    DatedSets, KeepRule,
    testing::Values(KeepCase{"every backup of the last 7 days, today's included",
                             "2026-12-16T14:30:00",
                             {{"2026-12-16T14:29:00", true},
                              {"2026-12-16T09:00:00", true},
                              {"2026-12-16T00:00:00", true},
                              {"2026-12-12T18:00:00", true},
                              {"2026-12-12T11:00:00", true},
                              {"2026-12-10T00:00:00", true},
                              {"2026-12-10T23:59:59", true},
                              // the 8th day back is a day like any other of the month
                              {"2026-12-09T23:59:59", true},
                              {"2026-12-09T12:00:00", false}}},
                    KeepCase{"the newest of each day back to the 30th",
                             "2026-12-16T14:30:00",
                             {{"2026-12-16T09:00:00", true},
                              {"2026-12-06T20:00:00", true},
                              {"2026-12-06T10:00:00", false},
                              {"2026-12-06T08:00:00", false},
                              {"2026-11-17T19:00:00", true},
                              {"2026-11-17T07:00:00", false},
                              // 30 days back: only the newest of November stays, and it
                              // is the 17th's
                              {"2026-11-16T23:00:00", false},
                              {"2026-11-02T08:00:00", false}}},
                    KeepCase{"the newest of each month back to the 12th",
                             "2026-12-16T14:30:00",
                             {{"2026-12-16T09:00:00", true},
                              {"2026-10-31T17:00:00", true},
                              {"2026-10-20T17:00:00", false},
                              {"2026-06-20T17:00:00", true},
                              {"2026-06-03T17:00:00", false},
                              {"2026-01-05T17:00:00", true},
                              {"2026-01-01T00:00:00", false},
                              {"2025-12-31T23:59:59", false},
                              {"2024-03-01T10:00:00", false}}},
                    KeepCase{"the newest backup stays however old",
                             "2026-12-16T14:30:00",
                             {{"2024-05-01T10:00:00", true},
                              {"2024-04-30T10:00:00", false},
                              {"2023-01-01T10:00:00", false}}},
                    KeepCase{"one backup, made long ago",
                             "2026-12-16T14:30:00",
                             {{"2019-07-04T10:00:00", true}}},
                    KeepCase{"backups dated after now (a clock put back) stay",
                             "2026-12-16T14:30:00",
                             {{"2027-03-01T10:00:00", true},
                              {"2027-03-01T09:00:00", true},
                              {"2026-12-16T10:00:00", true},
                              {"2026-11-20T10:00:00", true},
                              {"2026-11-20T09:00:00", false}}},
                    KeepCase{"at the start of a year and of a day",
                             "2027-01-01T00:00:05",
                             {{"2026-12-31T23:59:59", true},
                              {"2026-12-26T00:00:00", true},
                              {"2026-12-25T23:00:00", true},
                              {"2026-12-25T22:00:00", false},
                              {"2026-02-14T10:00:00", true},
                              {"2026-01-31T10:00:00", false}}},
                    KeepCase{"none", "2026-12-16T14:30:00", {}}));

TEST(KeepRuleCopies, TheLaterCopyOfOneSecondIsTheNewer) {
  const auto made = at(2026, 11, 20, 10, 0, 0);
  // The stamps are not in order, so the rule cannot lean on sorted input. 20 November is the 27th
  // day back, where one backup a day stays: copy 3, at index 0. Copies 1 and 2, at indexes 1 and
  // 3, go.
  const std::vector<BackupStamp> stamps{{made, 3}, {made, 1}, {at(2026, 12, 16), 1}, {made, 2}};
  auto doomed = backups_to_delete(stamps, at(2026, 12, 16, 14));
  // Sorted so that the test does not depend on the order in which the indexes come back.
  std::sort(doomed.begin(), doomed.end());
  EXPECT_EQ(doomed, (std::vector<std::size_t>{1, 3}));
}

TEST(Prune, DeletesOnlyBackupsKnownGoodThatTheRuleLetsGo) {
  TempFolder folder;
  const auto good = gzip(small_backup_text());
  for (const auto* name :
       {"varnello-2026-12-16-143005.json.gz", "varnello-2026-12-01-090000.json.gz",
        "varnello-2026-12-01-080000.json.gz", "varnello-2026-03-02-080000.json.gz",
        "varnello-2026-03-01-080000.json.gz", "varnello-2026-03-01-060000.json.gz"})
    put_file(folder / name, good);
  // no good backup: kept for the shopkeeper to look at
  put_file(folder / "varnello-2026-03-01-070000.json.gz", "damaged");
  // Not a backup's name, so it never enters the listing and must still be there at the end.
  put_file(folder / "notes.txt", "mine");

  // all read through but one, which the rule would let go were it known good
  auto listing = std::get<std::vector<ListedBackup>>(list_backups(folder.path()));
  // The damaged file is marked as checked too, which shows that the mark is not enough: its
  // problem still keeps it from being deleted.
  for (auto& backup : listing)
    backup.checked = backup.info.name != "varnello-2026-03-01-060000.json.gz";

  const auto report = prune_backups(folder.path(), listing, at(2026, 12, 16, 14, 31));
  // Deletions are reported oldest first, the reverse of the listing. The backup of 2 March is the
  // newest of its month, so the 08:00 one of the 1st goes. 1 December is within the 30 days and
  // keeps only its 09:00 backup.
  EXPECT_EQ(report.deleted, (std::vector<std::string>{"varnello-2026-03-01-080000.json.gz",
                                                      "varnello-2026-12-01-080000.json.gz"}));
  EXPECT_TRUE(report.failures.empty());
  // Looks at the folder itself, so a report that did not match what was deleted would fail here.
  EXPECT_EQ(folder.names(),
            (std::vector<std::string>{
                "notes.txt", "varnello-2026-03-01-060000.json.gz",
                "varnello-2026-03-01-070000.json.gz", "varnello-2026-03-02-080000.json.gz",
                "varnello-2026-12-01-090000.json.gz", "varnello-2026-12-16-143005.json.gz"}));

  // The old listing still names several backups, yet a missing folder must give a single failure
  // for the folder, not one for each file.
  const auto missing = prune_backups(folder / "usb", listing, at(2026, 12, 16, 14, 31));
  EXPECT_TRUE(missing.deleted.empty());
  EXPECT_EQ(missing.failures,
            (std::vector<std::string>{"the backup folder " + (folder / "usb").string() +
                                      " is not there"}));
}

}  // namespace
}  // namespace varnello
