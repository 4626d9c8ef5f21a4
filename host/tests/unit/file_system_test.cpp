// The platform's file work, the same on every platform: on Linux through
// POSIX, under Wine through Win32.
#include "file_system.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>

#include "backup_fixtures.hpp"

namespace varnello {
namespace {

using namespace fixtures;
using namespace std::chrono_literals;

// "ग्राहक बही" (customer ledger): a folder name in Devanagari.
const std::string devanagari =
    "\xe0\xa4\x97\xe0\xa5\x8d\xe0\xa4\xb0\xe0\xa4\xbe\xe0\xa4\xb9\xe0\xa4\x95"
    " \xe0\xa4\xac\xe0\xa4\xb9\xe0\xa5\x80";

// Gives each test its own temporary folder, plus helpers that unwrap the variants the file layer
// returns, where an error_code stands in for the value on failure.
class FileSystemTest : public testing::Test {
 protected:
  TempFolder temp;

  // On an error this records the path and message, and std::get then throws, which ends the test
  // instead of letting it run on without a folder.
  Folder open(const fs::path& path) {
    auto opened = Folder::open(path);
    if (auto* error = std::get_if<std::error_code>(&opened))
      ADD_FAILURE() << utf8_path(path) << ": " << error->message();
    return std::get<Folder>(std::move(opened));
  }

  // Writes `text` durably under a temporary name, then names it `name`.
  std::error_code write_as(const Folder& folder, const std::string& name, std::string_view text) {
    auto created = folder.create_temp_file(".part-", ".partial");
    if (auto* error = std::get_if<std::error_code>(&created)) return *error;
    auto& temp_file = std::get<TempFile>(created);
    // An error_code converts to true when it holds an error, so each step returns early on
    // failure.
    if (auto error = write_all(temp_file.file.get(), text, system_write())) return error;
    // Syncing comes before the rename, so the final name never stands for bytes that have not
    // reached the disk.
    if (auto error = temp_file.file.sync_and_close()) return error;
    auto error = folder.rename_without_replacing(temp_file.name, name);
    // When the name is taken the temporary file is cleared away, and the rename's error is still
    // the one returned.
    if (error) folder.remove(temp_file.name);
    return error;
  }

  // Sorts by name, since a folder's listing order is not something to rely on, so tests can
  // compare with a literal list. A listing that fails gives an empty list, but the test has
  // already been marked as failed.
  static std::vector<FolderEntry> sorted_entries(const Folder& folder) {
    auto listed = folder.list();
    if (auto* error = std::get_if<std::error_code>(&listed)) {
      ADD_FAILURE() << error->message();
      return {};
    }
    auto entries = std::get<std::vector<FolderEntry>>(listed);
    std::ranges::sort(entries, {}, &FolderEntry::name);
    return entries;
  }
};

TEST_F(FileSystemTest, ADurableWriteIsRenamedIntoPlaceAndLeavesNothingBehind) {
  const auto folder = open(temp.path());
  ASSERT_FALSE(write_as(folder, "settings.json", R"({"shop":"Asha"})"));
  EXPECT_EQ(file_text(temp / "settings.json"), R"({"shop":"Asha"})");
  // Only the final name may remain; a leftover `.part-` file would show up here.
  EXPECT_EQ(temp.names(), std::vector<std::string>{"settings.json"});
}

TEST_F(FileSystemTest, ARenameNeverReplacesANameAlreadyTaken) {
  put_file(temp / "backup.gz", "yesterday's");
  const auto folder = open(temp.path());
  // Comparing with std::errc goes through the portable error condition, so one check serves both
  // POSIX and Win32 error codes.
  EXPECT_EQ(write_as(folder, "backup.gz", "today's"), std::errc::file_exists);
  EXPECT_EQ(file_text(temp / "backup.gz"), "yesterday's");
  EXPECT_EQ(temp.names(), std::vector<std::string>{"backup.gz"});

  // Creating a file directly under a taken name is refused too, and the old content must survive
  // the attempt.
  auto again = folder.create_new_file("backup.gz");
  ASSERT_TRUE(std::holds_alternative<std::error_code>(again));
  EXPECT_EQ(std::get<std::error_code>(again), std::errc::file_exists);
  EXPECT_EQ(file_text(temp / "backup.gz"), "yesterday's");
}

TEST_F(FileSystemTest, AReplacingWriteReplacesInOneStep) {
  put_file(temp / "window.json", "old");
  // The counterpart of the rename above: here an existing file is meant to be replaced, again with
  // no temporary name left over.
  ASSERT_FALSE(replace_file_atomically(temp.path(), "window.json", "new"));
  EXPECT_EQ(file_text(temp / "window.json"), "new");
  EXPECT_EQ(temp.names(), std::vector<std::string>{"window.json"});
  auto read = read_whole_file(temp / "window.json");
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_EQ(std::get<std::string>(read), "new");
}

TEST_F(FileSystemTest, ListsFilesAndFoldersByKind) {
  put_file(temp / "a.json.gz", "a");
  put_file(temp / "b.txt", "");
  fs::create_directory(temp / "old");
  const auto folder = open(temp.path());
  EXPECT_EQ(sorted_entries(folder), (std::vector<FolderEntry>{{"a.json.gz", EntryKind::file},
                                                              {"b.txt", EntryKind::file},
                                                              {"old", EntryKind::folder}}));
  // An empty folder lists nothing at all, not even entries for itself or its parent.
  const auto empty = open(temp / "old");
  EXPECT_TRUE(sorted_entries(empty).empty());
}

TEST_F(FileSystemTest, OpensAPlainFileForReadingAndTellsWhatElseIsThere) {
  put_file(temp / "a.json.gz", "twelve bytes");
  fs::create_directory(temp / "old");
  const auto folder = open(temp.path());

  auto file = folder.open_for_reading("a.json.gz");
  ASSERT_TRUE(std::holds_alternative<ReadableFile>(file));
  auto& readable = std::get<ReadableFile>(file);
  EXPECT_TRUE(readable.regular);
  EXPECT_EQ(readable.size, 12u);
  // The buffer is larger than the file's 12 bytes, so the count that read returns decides how much
  // of it is content.
  std::string text(32, '\0');
  auto got = readable.file.read(text.data(), text.size());
  ASSERT_TRUE(std::holds_alternative<std::size_t>(got));
  EXPECT_EQ(text.substr(0, std::get<std::size_t>(got)), "twelve bytes");

  // Opening a folder succeeds and reports that it is not regular, so callers have to look at
  // `regular` before they read.
  auto sub_folder = folder.open_for_reading("old");
  ASSERT_TRUE(std::holds_alternative<ReadableFile>(sub_folder));
  EXPECT_FALSE(std::get<ReadableFile>(sub_folder).regular);

  auto missing = folder.open_for_reading("gone.json.gz");
  ASSERT_TRUE(std::holds_alternative<std::error_code>(missing));
  EXPECT_EQ(std::get<std::error_code>(missing), std::errc::no_such_file_or_directory);
}

TEST_F(FileSystemTest, TellsWhenAFileWasLastWrittenInNanosecondsSince1970) {
  put_file(temp / "a.json.gz", "twelve bytes");
  const auto folder = open(temp.path());
  // Opens the file anew on every call, so the second use below sees the changed time and not a
  // remembered one.
  const auto modified = [&]() -> std::int64_t {
    auto file = folder.open_for_reading("a.json.gz");
    if (const auto* error = std::get_if<std::error_code>(&file)) {
      ADD_FAILURE() << error->message();
      return 0;
    }
    return std::get<ReadableFile>(file).modified;
  };
  const auto written = modified();
  // on the system's clock: a moment ago
  const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  // Allows 60 seconds either way. That is wide enough for a slow machine, yet a time counted from
  // another epoch or in another unit would be far outside it.
  EXPECT_LT(std::abs(now - written), std::int64_t{60'000'000'000}) << written;
  // and exactly the file's own time, set to a whole second (all that every
  // platform's call for setting it keeps)
  const auto set = std::chrono::sys_days{std::chrono::year{2026} / 12 / 16} + 14h + 30min + 5s;
  // The file clock may have a different epoch from the system clock, hence the conversion before
  // setting the time.
  fs::last_write_time(temp / "a.json.gz", std::chrono::file_clock::from_sys(set));
  EXPECT_EQ(modified(), std::chrono::nanoseconds(set.time_since_epoch()).count());
}

TEST_F(FileSystemTest, AFolderThatIsMissingOrAFileIsNoFolder) {
  put_file(temp / "notes.txt", "");
  // Two different errors are expected: one for a path where nothing exists, and one for a path
  // that exists but is a file.
  auto missing = Folder::open(temp / "gone");
  ASSERT_TRUE(std::holds_alternative<std::error_code>(missing));
  EXPECT_EQ(std::get<std::error_code>(missing), std::errc::no_such_file_or_directory);
  auto file = Folder::open(temp / "notes.txt");
  ASSERT_TRUE(std::holds_alternative<std::error_code>(file));
  EXPECT_EQ(std::get<std::error_code>(file), std::errc::not_a_directory);
}

TEST_F(FileSystemTest, ADevanagariFolderAndFileNameWorkThroughout) {
  // Built with path_from_utf8, because a plain narrow string would be read in the system's code
  // page on Windows.
  const auto place = temp.path() / path_from_utf8(devanagari);
  ASSERT_TRUE(fs::create_directory(place));
  // The path must come back as the same UTF-8 bytes that went in, joined by the platform's own
  // separator.
  EXPECT_EQ(utf8_path(place),
            utf8_path(temp.path()) + std::string(1, fs::path::preferred_separator) + devanagari);
  EXPECT_EQ(sorted_entries(open(temp.path())),
            (std::vector<FolderEntry>{{devanagari, EntryKind::folder}}));

  const auto folder = open(place);
  const auto name = devanagari + ".json";
  // The content is a rupee sign and 500, so text beyond ASCII is checked in the file as well as in
  // its name.
  ASSERT_FALSE(write_as(folder, name, "\xe2\x82\xb9 500"));
  EXPECT_EQ(sorted_entries(folder), (std::vector<FolderEntry>{{name, EntryKind::file}}));
  auto read = read_whole_file(place / path_from_utf8(name));
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_EQ(std::get<std::string>(read), "\xe2\x82\xb9 500");
  // False means no error: the file was removed, and the next line sees the folder empty.
  EXPECT_FALSE(folder.remove(name));
  EXPECT_TRUE(sorted_entries(folder).empty());
}

}  // namespace
}  // namespace varnello
