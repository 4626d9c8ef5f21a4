#include "backup/backup_desk.hpp"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <deque>

#include "home_fixture.hpp"

namespace varnello {
namespace {

using namespace fixtures;
using nlohmann::json;

const auto now = at(2026, 12, 16, 14, 30, 5);
const std::string first_name = "varnello-2026-12-16-143005.json.gz";

// A desk in the test's own home, its clock at `now` until a test moves it.
class BackupDeskTest : public HomeTest {
 protected:
  fs::path default_folder() const { return home / "Documents" / "varnello backups"; }

  // A desk as a new start of the program makes it, reading the settings afresh.
  BackupDesk open_desk(WriteCall write = system_write(),
                       std::chrono::milliseconds check_time = listing_check_time) {
    return BackupDesk(
        folders(), settings.emplace_back(folders()), [this] { return clock; }, std::move(write),
        check_time);
  }
  // A desk whose listings read through one backup not read yet, and no more.
  BackupDesk desk_reading_one() { return open_desk(system_write(), std::chrono::milliseconds(0)); }

  // The listed backups: name, and "good", "not checked" or why not.
  static std::vector<std::pair<std::string, std::string>> listed(const json& state) {
    std::vector<std::pair<std::string, std::string>> seen;
    for (const auto& backup : state["backups"]) {
      const bool good = backup["good"].get<bool>();
      EXPECT_EQ(good, backup["checked"].get<bool>() && backup["problem"].is_null()) << backup;
      std::string said = good ? "good" : "not checked";
      if (!backup["problem"].is_null()) said = backup["problem"].get<std::string>();
      seen.emplace_back(backup["name"].get<std::string>(), said);
    }
    return seen;
  }

  // A whole backup of `text`, sent in pieces of 1000 bytes.
  CommandOutcome back_up(BackupDesk& desk, const std::string& text) {
    const auto handle = answer(desk.begin()).value("handle", BackupDesk::Handle{0});
    // The last piece may be shorter, since substr stops at the end of the text: 2500 bytes go as
    // 1000, 1000 and 500. The first failing append ends the loop and finish() is not called, so
    // its text becomes the outcome.
    for (std::size_t at = 0; at < text.size(); at += 1000)
      if (auto failure = desk.append(handle, std::string_view(text).substr(at, 1000)))
        return Refusal{*failure};
    return desk.finish(handle);
  }

  LocalTime clock = now;
  std::deque<SettingsKeeper> settings;  // each desk's, for as long as the test
};

TEST_F(BackupDeskTest, SaysWhereTheRecordsThemselvesAreKept) {
  EXPECT_EQ(open_desk().state()["recordsFolder"], (home / "data" / "com.kelvorashop.dev").string());
  auto unnamed = folders();
  unnamed.data.clear();
  EXPECT_EQ(BackupDesk(unnamed, settings.emplace_back(unnamed), [this] { return clock; })
                .state()["recordsFolder"],
            nullptr);
}

TEST_F(BackupDeskTest, TheFirstBackupMakesTheDefaultFolderAndIsListedWithWhatItHolds) {
  auto desk = open_desk();
  auto state = desk.state();
  EXPECT_EQ(state["folder"], default_folder().string());
  EXPECT_EQ(state["folderIsDefault"], true);
  EXPECT_EQ(state["backups"], json::array());
  EXPECT_EQ(state["last"], nullptr);
  EXPECT_EQ(state["warning"], nullptr);  // no folder yet is no problem before the first backup
  EXPECT_FALSE(fs::exists(default_folder()));

  const json listed = answer(back_up(desk, small_backup_text()));
  const json expected{{"name", first_name},
                      {"made", "2026-12-16T14:30:05"},
                      {"size", fs::file_size(default_folder() / first_name)},
                      {"counts", {{"Stocks", 1}, {"Customers", 2}, {"Invoices", 0}}},
                      {"good", true},
                      {"checked", true},
                      {"problem", nullptr}};
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(gunzip(file_text(default_folder() / first_name)), small_backup_text());

  state = desk.state();
  EXPECT_EQ(state["backups"], json::array({expected}));
  EXPECT_EQ(state["last"], (json{{"time", "2026-12-16T14:30:05"},
                                 {"ok", true},
                                 {"name", first_name},
                                 {"reason", nullptr}}));
  EXPECT_EQ(state["warning"], nullptr);
  // the record outlives the run
  EXPECT_EQ(open_desk().state()["last"], state["last"]);
}

TEST_F(BackupDeskTest, ClearsWhatABackupCutOffByACrashLeftBehindAtStart) {
  fs::create_directories(default_folder());
  put_file(default_folder() / ".varnello-k3j9d0a1bq.json.gz.partial", "half");
  put_file(default_folder() / "notes.txt", "mine");
  // Opening the desk is the only step between placing the files and looking at the folder, so the
  // clearing has to happen in the constructor. It takes the partial file and leaves the user's own
  // notes.txt.
  auto desk = open_desk();
  EXPECT_EQ(TempFolder::names_in(default_folder()), std::vector<std::string>{"notes.txt"});
}

TEST_F(BackupDeskTest, AChosenFolderIsKeptAcrossStartsAndNeverMade) {
  const auto usb = home / "usb";
  fs::create_directory(usb);
  {
    // The block ends this desk before the drive goes, so the choice can reach the next desk only
    // through the settings file.
    auto desk = open_desk();
    EXPECT_EQ(answer(desk.use_folder(usb)), (json{{"folder", usb.string()}}));
    EXPECT_TRUE(answer(back_up(desk, small_backup_text()))["good"]);
  }
  EXPECT_TRUE(json::parse(file_text(settings_file()))["backupFolder"] == usb.string());

  // the drive is unplugged: the next start still uses it, and says it is gone
  fs::remove_all(usb);
  auto desk = open_desk();
  auto state = desk.state();
  EXPECT_EQ(state["folder"], usb.string());
  EXPECT_EQ(state["folderIsDefault"], false);
  // Before any failed attempt the warning speaks only of the missing folder. After begin() has
  // been refused below, the same advice follows a sentence on the failed backup and its date.
  EXPECT_EQ(state["warning"], "The backup folder " + usb.string() +
                                  " is not there. Plug in the drive or choose another folder on "
                                  "the Backup screen.");
  // Moves the time to 15:30:05, still on 16 December, which is the date the warning has to show.
  clock += std::chrono::hours(1);
  // begin() itself refuses, so no handle exists and finish() cannot be what records the failure.
  // The state read next must already hold it under "last".
  EXPECT_EQ(refusal(desk.begin()), "The backup folder " + usb.string() + " is not there.");
  EXPECT_FALSE(fs::exists(usb));
  state = desk.state();
  EXPECT_EQ(state["last"]["ok"], false);
  EXPECT_EQ(state["last"]["reason"], "the backup folder " + usb.string() + " is not there");
  EXPECT_EQ(state["warning"], "The last backup failed on 16/12/2026: the backup folder " +
                                  usb.string() +
                                  " is not there. Plug in the drive or choose another folder on "
                                  "the Backup screen.");

  // back to the default folder, which the next backup makes
  EXPECT_EQ(answer(desk.use_folder(std::nullopt)), (json{{"folder", default_folder().string()}}));
  EXPECT_TRUE(answer(back_up(desk, small_backup_text()))["good"]);
  // Going back to the default removes the key instead of storing the default path, so the settings
  // file then names no folder at all.
  EXPECT_FALSE(json::parse(file_text(settings_file())).contains("backupFolder"));
}

TEST_F(BackupDeskTest, RefusesAFolderItCannotUse) {
  auto desk = open_desk();
  put_file(home / "file.txt", "");
  const std::vector<std::pair<fs::path, std::string>> cases{
      {"usb", "The chosen folder usb is no folder on this computer."},
      {home / "gone",
       "The chosen folder " + (home / "gone").string() + " is no folder on this computer."},
      {home / "file.txt",
       "The chosen folder " + (home / "file.txt").string() + " is no folder on this computer."},
  };
  for (const auto& [folder, why] : cases) EXPECT_EQ(refusal(desk.use_folder(folder)), why);
#ifndef _WIN32
  // A folder's mode; on Windows a read-only folder still takes new files.
  fs::create_directory(home / "locked");
  chmod((home / "locked").c_str(), 0500);
  if (geteuid() != 0) {  // root may write anywhere
    EXPECT_EQ(
        refusal(desk.use_folder(home / "locked")),
        "The folder " + (home / "locked").string() + " cannot be written to; choose another one.");
  }
#endif
  EXPECT_EQ(desk.state()["folderIsDefault"], true);
}

TEST_F(BackupDeskTest, PrunesOnlyAfterABackupThatReadBackGood) {
  fs::create_directories(default_folder());
  // a backup from each of the last 40 days: those from 8 to 30 days ago
  // stay one a day, so the second of each such day goes
  for (int day = 1; day <= 40; ++day) {
    const auto made = now - std::chrono::days(day);
    // Each day gets two files, at 14:30:05 and 13:30:05, so both fall on the same calendar day and
    // the 40 days make 80 files.
    put_file(default_folder() / backup_file_name({made, 1}), gzip(small_backup_text()));
    put_file(default_folder() / backup_file_name({made - std::chrono::hours(1), 1}),
             gzip(small_backup_text()));
  }
  const auto before = TempFolder::names_in(default_folder()).size();
  auto desk = open_desk();

  // counts that do not match the records: refused, and nothing goes
  const auto miscounted = backup_text(5, 2, 0, {R"({"id":1})"}, {}, {});
  EXPECT_TRUE(refusal(back_up(desk, miscounted))
                  .starts_with("The backup written to " + default_folder().string() +
                               " could not be read back: "));
  // An equal count says two things: no old backup was pruned, and the refused one did not stay in
  // the folder.
  EXPECT_EQ(TempFolder::names_in(default_folder()).size(), before);
  EXPECT_EQ(desk.state()["last"]["ok"], false);

  EXPECT_TRUE(answer(back_up(desk, small_backup_text()))["good"]);
  const auto after = TempFolder::names_in(default_folder()).size();
  // The new backup adds a file, so a smaller count means that at least two old ones went.
  EXPECT_LT(after, before);
  EXPECT_EQ(desk.state()["backups"].size(), after);
}

TEST_F(BackupDeskTest, AFullDiskIsRecordedAndTheHalfWrittenFileRemoved) {
  std::size_t written = 0;
  auto desk = open_desk([&written](NativeFile file, std::string_view data) -> WriteResult {
    if (written + data.size() > 100)
      return {0, std::make_error_code(std::errc::no_space_on_device)};
    written += data.size();
    return system_write()(file, data);
  });
  const auto handle = answer(desk.begin())["handle"].get<BackupDesk::Handle>();
  // text that compresses badly, so the compressor soon has output to write
  std::string noise(1000, ' ');
  unsigned seed = 1;
  std::optional<std::string> failure;
  for (int piece = 0; piece < 1000 && !failure; ++piece) {
    for (auto& letter : noise)
      letter = static_cast<char>('a' + (seed = seed * 1103515245 + 12345) % 26);
    failure = desk.append(handle, noise);
  }
  ASSERT_TRUE(failure);
  EXPECT_EQ(*failure, "The backup could not be written to " + default_folder().string() +
                          " (No space left on device).");
  EXPECT_EQ(refusal(desk.finish(handle)), *failure);
  EXPECT_TRUE(TempFolder::names_in(default_folder()).empty());
  const auto state = desk.state();
  EXPECT_EQ(state["last"]["ok"], false);
  EXPECT_TRUE(state["warning"].get<std::string>().ends_with(
      "Make room on the drive or choose another folder on the Backup screen."));
}

TEST_F(BackupDeskTest, ReadsBackOnlyBackupsItListed) {
  auto desk = open_desk();
  ASSERT_TRUE(answer(back_up(desk, small_backup_text()))["good"]);
  // a name listed by no listing, or no name of a backup at all
  for (const auto* name : {"varnello-2026-12-16-143006.json.gz", "../config/varnello/settings.json",
                           "/etc/passwd", ""})
    EXPECT_EQ(refusal(desk.open(name)), "There is no backup named \"" + std::string(name) +
                                            "\" in the list of backups; list them again.");

  const auto opened = answer(desk.open(first_name));
  EXPECT_EQ(opened["counts"], (json{{"Stocks", 1}, {"Customers", 2}, {"Invoices", 0}}));
  const auto handle = opened["handle"].get<BackupDesk::Handle>();
  const auto piece = answer(desk.read(handle));
  // A short backup comes in a single piece that already says it is done, so the reader needs no
  // further call to learn of the end.
  EXPECT_EQ(piece, (json{{"text", small_backup_text()}, {"done", true}}));
  EXPECT_EQ(answer(desk.close(handle)), nullptr);
  EXPECT_EQ(refusal(desk.read(handle)),
            "There is no backup being read with the number " + std::to_string(handle) + ".");
  EXPECT_EQ(refusal(desk.close(handle)),
            "There is no backup being read with the number " + std::to_string(handle) + ".");

  // a damaged file is listed as such and not opened
  put_file(default_folder() / "varnello-2026-12-15-090000.json.gz", "damaged");
  // Listing again also makes the damaged name known to the desk. open() then refuses it with the
  // problem found in the listing and not as an unknown name.
  const auto backups = desk.state()["backups"];
  ASSERT_EQ(backups.size(), 2u);
  EXPECT_EQ(backups[1]["good"], false);
  EXPECT_EQ(refusal(desk.open("varnello-2026-12-15-090000.json.gz")),
            "The backup varnello-2026-12-15-090000.json.gz cannot be restored: " +
                backups[1]["problem"].get<std::string>() + ".");
}

// A backup whose beginning reads but whose end is cut off, as a copy cut
// short leaves it: its header is whole, its records are not all there.
std::string cut_short(const std::string& text) {
  const auto whole = gzip(text);
  return whole.substr(0, whole.size() / 2);
}

using Listing = std::vector<std::pair<std::string, std::string>>;

TEST_F(BackupDeskTest, AFileCutShortIsNeverListedGoodNorRestored) {
  auto desk = open_desk();
  ASSERT_TRUE(answer(back_up(desk, stocks_backup_text(3000)))["good"]);
  const std::string cut = "varnello-2026-12-16-150000.json.gz";
  put_file(default_folder() / cut, cut_short(stocks_backup_text(3000)));

  auto state = desk.state();
  EXPECT_EQ(listed(state), (Listing{{cut, "it is cut short"}, {first_name, "good"}}));
  EXPECT_EQ(state["warning"], nullptr);  // the good one is recent
  EXPECT_EQ(refusal(desk.open(cut)), "The backup " + cut + " cannot be restored: it is cut short.");

  // a good backup cut short where it lies is read again
  const auto own = default_folder() / first_name;
  fs::resize_file(own, fs::file_size(own) / 2);
  EXPECT_EQ(listed(desk.state()),
            (Listing{{cut, "it is cut short"}, {first_name, "it is cut short"}}));
  EXPECT_EQ(refusal(desk.open(first_name)),
            "The backup " + first_name + " cannot be restored: it is cut short.");
}

TEST_F(BackupDeskTest, BackupsNotReadThroughYetAreListedNotCheckedTillAListingReadsThem) {
  {  // the program's own, read back as it is written
    auto desk = open_desk();
    ASSERT_TRUE(answer(back_up(desk, small_backup_text()))["good"]);
  }
  const std::string newer = "varnello-2026-12-16-160000.json.gz";
  const std::string cut = "varnello-2026-12-16-150000.json.gz";
  put_file(default_folder() / newer, gzip(small_backup_text()));
  put_file(default_folder() / cut, cut_short(stocks_backup_text(3000)));

  // after a start the program's own is known good, unread: the one read of
  // this listing goes to the newest
  auto desk = desk_reading_one();
  auto state = desk.state();
  EXPECT_EQ(listed(state), (Listing{{newer, "good"}, {cut, "not checked"}, {first_name, "good"}}));
  EXPECT_EQ(state["backups"][1]["problem"], nullptr);
  EXPECT_EQ(listed(desk.state()),
            (Listing{{newer, "good"}, {cut, "it is cut short"}, {first_name, "good"}}));

  // what was found outlives the run
  EXPECT_EQ(listed(desk_reading_one().state()),
            (Listing{{newer, "good"}, {cut, "it is cut short"}, {first_name, "good"}}));

  // a backup no listing read yet is read through before it is opened
  put_file(default_folder() / "varnello-2026-12-16-170000.json.gz", gzip(small_backup_text()));
  put_file(default_folder() / "varnello-2026-12-16-165000.json.gz",
           cut_short(stocks_backup_text(3000)));
  state = desk.state();
  EXPECT_EQ(listed(state)[1], (std::pair<std::string, std::string>{
                                  "varnello-2026-12-16-165000.json.gz", "not checked"}));
  EXPECT_EQ(refusal(desk.open("varnello-2026-12-16-165000.json.gz")),
            "The backup varnello-2026-12-16-165000.json.gz cannot be restored: it is cut short.");

  // a record that cannot be read: every backup is read again
  put_file(home / "config" / "varnello" / "checked-backups.json", "{\"folders\": [");
  EXPECT_EQ(listed(desk_reading_one().state())[4],
            (std::pair<std::string, std::string>{first_name, "not checked"}));
}

TEST_F(BackupDeskTest, ALargeBackupComesBackInWholeLinesOfAboutOneMebibyte) {
  // Each record's line is a little under 90 bytes, so 30000 of them make about 2.5 MB, enough for
  // at least three pieces.
  const auto text = stocks_backup_text(30000);
  auto desk = open_desk();
  ASSERT_TRUE(answer(back_up(desk, text))["good"]);

  const auto handle = answer(desk.open(first_name))["handle"].get<BackupDesk::Handle>();
  std::string read;
  std::vector<std::size_t> sizes;
  // The limit of 100 pieces keeps the test from running on without end if "done" does not come.
  for (bool done = false; !done && sizes.size() < 100;) {
    const auto piece = answer(desk.read(handle));
    const auto& piece_text = piece["text"].get_ref<const std::string&>();
    EXPECT_TRUE(piece_text.ends_with('\n'));
    read += piece_text;
    sizes.push_back(piece_text.size());
    done = piece["done"].get<bool>();
  }
  EXPECT_EQ(read, text);
  ASSERT_GT(sizes.size(), 2u);
  // every piece but the last as full as whole lines allow
  for (std::size_t i = 0; i + 1 < sizes.size(); ++i) {
    EXPECT_LE(sizes[i], backup_read_piece);
    // The record lines are all shorter than 100 bytes, so a piece with 100 bytes or more to spare
    // would have had room for another whole line.
    EXPECT_GT(sizes[i], backup_read_piece - 100);
  }
}

TEST_F(BackupDeskTest, SessionsAreKnownOnlyByTheirOwnNumbersAndLeftOnesMakeRoom) {
  auto desk = open_desk();
  std::vector<BackupDesk::Handle> handles;
  // Fills every place. The clock stands still meanwhile, so the partial files must differ in
  // something other than the time; the count of names further down depends on that.
  for (std::size_t i = 0; i < most_open_sessions; ++i)
    handles.push_back(answer(desk.begin())["handle"].get<BackupDesk::Handle>());
  const auto no_writing = [](BackupDesk::Handle handle) {
    return "There is no backup being written with the number " + std::to_string(handle) + ".";
  };
  EXPECT_EQ(answer(desk.abort(handles[1])), nullptr);
  EXPECT_EQ(*desk.append(handles[1], "x"), no_writing(handles[1]));
  EXPECT_EQ(refusal(desk.finish(handles[1])), no_writing(handles[1]));
  // a writing number is no reading one
  EXPECT_EQ(refusal(desk.read(handles[2])),
            "There is no backup being read with the number " + std::to_string(handles[2]) + ".");

  // backups a reloaded page left unfinished: the oldest makes room
  handles.push_back(answer(desk.begin())["handle"].get<BackupDesk::Handle>());
  // The begin() before this one took the place freed by aborting handles[1]. Now all places are
  // taken again, so this one pushes out handles[0], the oldest.
  handles.push_back(answer(desk.begin())["handle"].get<BackupDesk::Handle>());
  EXPECT_EQ(*desk.append(handles[0], "x"), no_writing(handles[0]));
  EXPECT_EQ(TempFolder::names_in(default_folder()).size(), most_open_sessions);
  // Starts at 2 because number 0 was pushed out and number 1 aborted; the rest are exactly the
  // sessions still open.
  for (std::size_t i = 2; i < handles.size(); ++i)
    EXPECT_EQ(answer(desk.abort(handles[i])), nullptr);
  // abandoned backups leave nothing, and are no attempts
  EXPECT_TRUE(TempFolder::names_in(default_folder()).empty());
  EXPECT_EQ(desk.state()["last"], nullptr);
}

TEST(BackupDeskFolders, WithoutFoldersFromTheDesktopNothingIsWritten) {
  TempFolder cwd;
  const auto was = fs::current_path();
  fs::current_path(cwd.path());
  SettingsKeeper settings(UserFolders{});
  BackupDesk desk(UserFolders{}, settings, [] { return now; });
  EXPECT_EQ(desk.state()["warning"],
            "No backup folder is known. Try again on the Backup screen, or choose another folder "
            "there.");
  EXPECT_EQ(std::get<Refusal>(desk.begin()).text, "No backup folder is known.");
  EXPECT_EQ(std::get<Refusal>(desk.use_folder(cwd.path())).text,
            "The backup folder cannot be kept: the desktop names no settings folder.");
  EXPECT_TRUE(cwd.names().empty());
  fs::current_path(was);
}

}  // namespace
}  // namespace varnello
