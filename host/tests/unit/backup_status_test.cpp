/*
 * Checks the record of the last backup attempt and the warning worked out from it. The first test
 * saves attempts to a folder and loads them back, then puts unusable files in their place. The
 * others run as one parameterised test: each case gives backup_warning a last attempt, a list of
 * backups and the fixed time now, and compares the whole sentence, or its absence. As the time is
 * passed in, the ages do not depend on the day the tests run.
 */
#include "backup/backup_status.hpp"

#include "backup_fixtures.hpp"

namespace varnello {
namespace {

using namespace fixtures;

const auto now = at(2026, 12, 16, 14, 30);
const BackupFailure usb_missing{FailureKind::folder_missing,
                                "the backup folder /media/usb is not there"};

TEST(BackupStatus, RecordsTheLastAttempt) {
  TempFolder config;
  // Nothing creates this folder before the first save, so loading must cope with its absence and
  // saving must make it.
  const auto folder = config / "varnello";
  EXPECT_EQ(load_backup_status(folder), std::nullopt);

  const BackupAttempt failed{at(2026, 12, 14, 18, 0, 5), false, "", usb_missing};
  ASSERT_EQ(save_backup_status(folder, failed), std::nullopt);
  EXPECT_EQ(load_backup_status(folder), failed);

  // The second save replaces the first: only one attempt is kept, whether it failed or not.
  const BackupAttempt written{now, true, "varnello-2026-12-16-143000.json.gz", {}};
  ASSERT_EQ(save_backup_status(folder, written), std::nullopt);
  EXPECT_EQ(load_backup_status(folder), written);

  // In turn: an empty file, an array where an object belongs, a time that does not parse, and a
  // record without "ok". Each loads as if nothing had been recorded.
  for (const auto* bad :
       {"", "[]", R"({"time":"yesterday","ok":true})", R"({"time":"2026-12-14T18:00:05"})"}) {
    put_file(folder / "backup-status.json", bad);
    EXPECT_EQ(load_backup_status(folder), std::nullopt) << bad;
  }
}

// A backup read back whole: good, or damaged for `problem`.
ListedBackup listed(const char* name, std::string problem = "") {
  // The stamp is read from the name, so a case sets a backup's age by naming it. The name must be
  // a well-formed one, because the parsed result is used without a check.
  return {{name, *parse_backup_file_name(name), 1000, {}}, std::move(problem), true};
}

struct WarningCase {
  const char* what;
  std::optional<BackupAttempt> last;
  std::vector<ListedBackup> backups;
  std::optional<std::string> warning;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of WarningCase. It
// makes a failed case show its description.
void PrintTo(const WarningCase& c, std::ostream* out) { *out << c.what; }

class BackupWarning : public testing::TestWithParam<WarningCase> {};

TEST_P(BackupWarning, SaysWhyAndWhatToDo) {
  const auto& c = GetParam();
  EXPECT_EQ(backup_warning(c.last, c.backups, now), c.warning);
}

const BackupAttempt went_well{at(2026, 12, 16, 9, 0), true, "", {}};
const auto two_days_old = listed("varnello-2026-12-14-143000.json.gz");
const auto five_days_old = listed("varnello-2026-12-11-090000.json.gz");
// It starts with a space because each case puts the number of days in front: "The last good backup
// is 5" + old_advice.
const std::string old_advice =
    " days old. Make one on the Backup screen, and check that automatic backups can reach their "
    "folder.";

// A failed last attempt is reported first, even with a good backup two days old, and its kind
// picks the advice: plug in, make room, choose another folder or try again. Otherwise the newest
// good backup counts and damaged ones are passed over. Age is limited to 3 days: exactly 3 gives
// no warning, while one second more does and is still called 3, since only whole days are counted.
// So 5 days and 5.5 hours reads as 5. With no attempt and no backups there is no warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackupWarning,
    testing::Values(
        WarningCase{"nothing tried yet", std::nullopt, {}, std::nullopt},
        WarningCase{"all well", went_well, {two_days_old, five_days_old}, std::nullopt},
        WarningCase{"the drive is not plugged in",
                    BackupAttempt{at(2026, 12, 14, 18, 0), false, "", usb_missing},
                    {two_days_old},
                    "The last backup failed on 14/12/2026: the backup folder /media/usb is not "
                    "there. Plug in the drive or choose another folder on the Backup screen."},
        WarningCase{"the drive is full",
                    BackupAttempt{at(2026, 12, 16, 9, 0),
                                  false,
                                  "",
                                  {FailureKind::disk_full,
                                   "the backup could not be written to /media/usb (No space "
                                   "left on device)"}},
                    {two_days_old},
                    "The last backup failed on 16/12/2026: the backup could not be written to "
                    "/media/usb (No space left on device). Make room on the drive or choose "
                    "another folder on the Backup screen."},
        WarningCase{"a folder it may not write to",
                    BackupAttempt{at(2026, 12, 16, 9, 0),
                                  false,
                                  "",
                                  {FailureKind::not_allowed,
                                   "the backup folder /srv cannot be written to (Permission "
                                   "denied)"}},
                    {},
                    "The last backup failed on 16/12/2026: the backup folder /srv cannot be "
                    "written to (Permission denied). Choose a folder you may write to on the "
                    "Backup screen."},
        WarningCase{"a backup that did not read back",
                    BackupAttempt{at(2026, 12, 16, 9, 0),
                                  false,
                                  "",
                                  {FailureKind::other,
                                   "the backup written to /media/usb could not be read back: "
                                   "it is cut short"}},
                    {two_days_old},
                    "The last backup failed on 16/12/2026: the backup written to /media/usb "
                    "could not be read back: it is cut short. Try again on the Backup screen, "
                    "or choose another folder there."},
        WarningCase{"the newest good one is old",
                    went_well,
                    {five_days_old},
                    "The last good backup is 5" + old_advice},
        WarningCase{
            "newer ones are no good",
            went_well,
            {listed("varnello-2026-12-16-090000.json.gz", "it is cut short"), five_days_old},
            "The last good backup is 5" + old_advice},
        WarningCase{"exactly 3 days",
                    went_well,
                    {listed("varnello-2026-12-13-143000.json.gz")},
                    std::nullopt},
        WarningCase{"a second over 3 days",
                    went_well,
                    {listed("varnello-2026-12-13-142959.json.gz")},
                    "The last good backup is 3" + old_advice},
        WarningCase{"none good in the folder",
                    went_well,
                    {listed("varnello-2026-12-16-090000.json.gz", "it is not gzip data")},
                    "There is no good backup in the backup folder. Make one on the Backup "
                    "screen."}));

}  // namespace
}  // namespace varnello
