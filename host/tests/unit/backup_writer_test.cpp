/*
 * Checks that BackupWriter turns pieces of text into a finished backup or leaves nothing behind. A
 * writer is begun on a folder with a time and a write call, takes pieces through append, and ends
 * with finish, abort or its destruction. Until finish succeeds the data stands under a temporary
 * name, and finish reads the backup back before reporting it. Replaced write calls imitate short,
 * interrupted and failing writes. The last test covers clear_leftovers, which removes temporary
 * files left by a crash.
 */
#include "backup/backup_writer.hpp"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "backup_fixtures.hpp"

namespace varnello {
namespace {

using namespace fixtures;

const auto made = at(2026, 12, 16, 14, 30, 5);
// This is the name made from the time above. The first backup of a second carries no number,
// though its stamp counts it as 1.
const std::string first_name = "varnello-2026-12-16-143005.json.gz";

// A backup text too big to compress into one buffer: digits that do not
// repeat, in many records.
std::string big_backup_text(int records) {
  // The header already declares all the records, but the list is still empty; the lines are put in
  // below so that count and content agree.
  std::string text = backup_text(records, 0, 0, {}, {}, {});
  std::string lines;
  unsigned seed = 12345;
  for (int i = 1; i <= records; ++i) {
    seed = seed * 1103515245 + 12345;
    // JSON allows no comma after the last record, so only the records before it get one.
    lines += R"({"itemName":"Bangle )" + std::to_string(seed) + R"(","id":)" + std::to_string(i) +
             "}" + (i < records ? ",\n" : "\n");
  }
  // 11 is the length of the searched text, so the records start on the line after the opening
  // bracket.
  return text.insert(text.find("\"Stocks\":[\n") + 11, lines);
}

// Sends `text` in pieces of `piece` bytes, cut wherever they fall.
std::optional<BackupFailure> send(BackupWriter& writer, const std::string& text,
                                  std::size_t piece) {
  // substr shortens the last piece by itself: 2500 bytes in pieces of 1000 go as 1000, 1000 and
  // 500. The first failure ends the sending. `piece` must be above 0, or the loop would not
  // advance.
  for (std::size_t at = 0; at < text.size(); at += piece)
    if (auto failure = writer.append(std::string_view(text).substr(at, piece))) return failure;
  return std::nullopt;
}

class BackupWriterTest : public testing::Test {
 protected:
  BackupWriter begin(WriteCall write = system_write()) {
    auto started = BackupWriter::begin(folder.path(), made, std::move(write));
    if (auto* failure = std::get_if<BackupFailure>(&started)) ADD_FAILURE() << failure->reason;
    return std::move(std::get<BackupWriter>(started));
  }

  // Writes a whole backup of `text`; its info, or the failure's reason.
  std::variant<BackupInfo, BackupFailure> write_backup(const std::string& text,
                                                       WriteCall write = system_write()) {
    auto writer = begin(std::move(write));
    // A failure while sending is returned as it is; finish is reached only when each piece was
    // taken.
    if (auto failure = send(writer, text, 1000)) return *failure;
    return writer.finish();
  }

  // Writers are locals of the tests and helpers, so they are gone, and have cleaned up, before
  // this folder is.
  TempFolder folder;
};

TEST_F(BackupWriterTest, WritesTheTextCompressedUnderItsNameAndReadsItBack) {
  const auto text = small_backup_text();
  auto writer = begin();
  // pieces cut anywhere, in the middle of a character too
  ASSERT_FALSE(send(writer, text, 7));
  auto result = writer.finish();
  ASSERT_TRUE(std::holds_alternative<BackupInfo>(result)) << std::get<BackupFailure>(result).reason;
  const auto& info = std::get<BackupInfo>(result);
  EXPECT_EQ(info.name, first_name);
  EXPECT_EQ(info.stamp, (BackupStamp{made, 1}));
  EXPECT_EQ(info.header.counts, (StoreCounts{1, 2, 0}));
  EXPECT_EQ(info.size, std::filesystem::file_size(folder / first_name));
  EXPECT_EQ(gunzip(file_text(folder / first_name)), text);
  // One name means that the temporary file was renamed or removed, not left beside the backup.
  EXPECT_EQ(folder.names(), std::vector<std::string>{first_name});
  // The word struct is needed, since the function stat hides the type of the same name.
  struct stat status {};
  ASSERT_EQ(stat((folder / first_name).c_str(), &status), 0);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for others.
  EXPECT_EQ(status.st_mode & 0777, 0600u);  // the shop's customers are nobody else's business
}

TEST_F(BackupWriterTest, BackupsOfOneSecondTakeTheNextNumber) {
  // The content is no backup at all, but a taken name is enough to move on to -2. The file from
  // the first pass then makes the second take -3.
  put_file(folder / first_name, "yesterday's");
  const std::string unicode_text = backup_text(0, 1, 0, {}, {R"({"name":"ग्राहक ₹","id":1})"}, {});
  for (const auto* expected :
       {"varnello-2026-12-16-143005-2.json.gz", "varnello-2026-12-16-143005-3.json.gz"}) {
    auto result = write_backup(unicode_text);
    ASSERT_TRUE(std::holds_alternative<BackupInfo>(result))
        << std::get<BackupFailure>(result).reason;
    EXPECT_EQ(std::get<BackupInfo>(result).name, expected);
    EXPECT_EQ(gunzip(file_text(folder / expected)), unicode_text);
  }
  EXPECT_EQ(file_text(folder / first_name), "yesterday's");
}

TEST_F(BackupWriterTest, ShortAndInterruptedWritesStillWriteEverything) {
  int calls = 0;
  // Each third call is interrupted with nothing taken, and the others take at most 1000 bytes. The
  // writer must repeat the first kind and carry on after the second from where the write stopped.
  const WriteCall stuttering = [&calls](NativeFile file, std::string_view data) -> WriteResult {
    if (++calls % 3 == 0) return {0, std::make_error_code(std::errc::interrupted)};
    return system_write()(file, data.substr(0, 1000));
  };
  const auto text = big_backup_text(20000);
  auto result = write_backup(text, stuttering);
  ASSERT_TRUE(std::holds_alternative<BackupInfo>(result)) << std::get<BackupFailure>(result).reason;
  // This shows that the text really needed many writes; with only a few, the test would prove
  // little.
  EXPECT_GT(calls, 100);
  EXPECT_EQ(gunzip(file_text(folder / first_name)), text);
}

TEST_F(BackupWriterTest, AFullDiskLeavesNoFileAndTheOldBackupsAsTheyWere) {
  const std::string older = "varnello-2026-12-15-090000.json.gz";
  put_file(folder / older, gzip(small_backup_text()));
  const auto text = big_backup_text(20000);
  struct Case {
    const char* what;
    WriteCall write;
  };
  // A disk that fills after `room` bytes, failing or taking nothing then.
  const auto filling = [](std::size_t room, bool says_full) -> WriteCall {
    // The lambda is mutable because it counts down its own copy of `room`. With 5000 left, a write
    // of 8000 bytes takes 5000 and the next finds room at 0.
    return [room, says_full](NativeFile file, std::string_view data) mutable -> WriteResult {
      if (room == 0) {
        // Nothing written and no error either: the writer must treat this as a full disk, or it
        // would try for ever.
        if (!says_full) return {};
        return {0, std::make_error_code(std::errc::no_space_on_device)};
      }
      const auto result = system_write()(file, data.substr(0, room));
      room -= result.written;
      return result;
    };
  };
  for (const auto& [what, write] :
       {Case{"mid-way", filling(100000, true)}, Case{"at once", filling(0, true)},
        Case{"taking nothing", filling(5000, false)}}) {
    auto writer = begin(write);
    auto failure = send(writer, text, 4096);
    // The failure has to come from append. A text that stayed in the compressor's buffer would
    // meet the disk only in finish.
    ASSERT_TRUE(failure) << what << ": the text fits into the compressor's buffer";
    EXPECT_EQ(*failure, (BackupFailure{FailureKind::disk_full,
                                       "the backup could not be written to " +
                                           folder.path().string() + " (No space left on device)"}))
        << what;
    // The writer still exists here, so the failure itself removed the file, not the destructor.
    EXPECT_EQ(folder.names(), std::vector<std::string>{older}) << what;
    // the same answer to whatever comes after
    EXPECT_EQ(writer.append("more"), failure);
    EXPECT_EQ(std::get<BackupFailure>(writer.finish()), *failure);
  }
  EXPECT_EQ(gunzip(file_text(folder / older)), small_backup_text());
}

TEST_F(BackupWriterTest, ABackupThatDoesNotReadBackGoodIsRemoved) {
  const std::string older = "varnello-2026-12-15-090000.json.gz";
  put_file(folder / older, "an older backup");
  // The first text declares 5 invoices and holds 4. The others are compressed without fault but
  // end too early, so "cut short" is said of the text inside as well as of a broken file. With the
  // empty text nothing is ever appended, and finish alone must find the problem.
  const std::vector<std::pair<std::string, std::string>> cases{
      {backup_text(1, 2, 5, {"{}"}, {"{}", "{}"}, {"{}", "{}", "{}", "{}"}),
       "it says 5 invoices but holds 4"},
      {small_backup_text().substr(0, 300), "it is cut short"},
      {"", "it is cut short"},
  };
  for (const auto& [text, problem] : cases) {
    auto result = write_backup(text);
    ASSERT_TRUE(std::holds_alternative<BackupFailure>(result)) << problem;
    EXPECT_EQ(
        std::get<BackupFailure>(result).reason,
        "the backup written to " + folder.path().string() + " could not be read back: " + problem);
    EXPECT_EQ(folder.names(), std::vector<std::string>{older});
  }
}

TEST_F(BackupWriterTest, AbandonedBackupsLeaveNothing) {
  {
    auto writer = begin();
    ASSERT_FALSE(send(writer, big_backup_text(20000), 4096));
    ASSERT_EQ(folder.names().size(), 1u);
    // While it is being written the backup has a temporary name, so a half-written one cannot be
    // taken for a finished one.
    EXPECT_TRUE(is_temp_backup_name(folder.names()[0])) << folder.names()[0];
    writer.abort();
    EXPECT_TRUE(folder.names().empty());
    EXPECT_EQ(std::get<BackupFailure>(writer.finish()).reason,
              "this backup is no longer being written");
  }
  {
    auto writer = begin();
    ASSERT_FALSE(writer.append(small_backup_text()));
  }  // dropped unfinished
  // The check stands after the block because the removal happens in the writer's destructor.
  EXPECT_TRUE(folder.names().empty());
}

TEST_F(BackupWriterTest, SaysWhenTheFolderCannotTakeABackup) {
  put_file(folder / "a file", "");
  const auto reason_for = [](const std::filesystem::path& where) {
    auto started = BackupWriter::begin(where, made);
    auto* failure = std::get_if<BackupFailure>(&started);
    // If begin succeeds after all, the reason "started" makes the comparison fail with a readable
    // message.
    return failure ? *failure : BackupFailure{FailureKind::other, "started"};
  };
  const auto usb = folder / "usb";
  EXPECT_EQ(reason_for(usb),
            (BackupFailure{FailureKind::folder_missing,
                           "the backup folder " + usb.string() + " is not there"}));
  EXPECT_EQ(reason_for(folder / "a file"),
            (BackupFailure{FailureKind::other, "the backup folder " + (folder / "a file").string() +
                                                   " is not a folder"}));
#ifndef _WIN32  // a folder's mode: POSIX's
  // The mode does not hold root back, so the rest would fail there. The checks above have already
  // run by then.
  if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  std::filesystem::create_directory(usb);
  // Without the write permission the folder can still be listed and entered, so it is found but
  // takes no new file.
  std::filesystem::permissions(
      usb, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_EQ(reason_for(usb), (BackupFailure{FailureKind::not_allowed,
                                            "the backup folder " + usb.string() +
                                                " cannot be written to (Permission denied)"}));
#endif
}

TEST_F(BackupWriterTest, LeftoversOfACrashAreClearedAndNothingElse) {
  // These come close to a leftover but must stay: a finished backup, a name with nothing between
  // prefix and ending, another program part's partial file, an ordinary file and a directory.
  const std::vector<std::string> kept{first_name, ".varnello-.json.gz.partial",
                                      ".settings.json.x1.partial", "notes.txt",
                                      ".varnello-folder.json.gz.partial"};
  // The directory's name is passed over here, since a plain file of that name would keep
  // create_directory below from making it.
  for (const auto& name : kept)
    if (name.find("folder") == std::string::npos) put_file(folder / name, "x");
  std::filesystem::create_directory(folder / ".varnello-folder.json.gz.partial");
  put_file(folder / ".varnello-k3j9d0a1bq.json.gz.partial", "half a backup");
  put_file(folder / ".varnello-zzzzzzzzzz.json.gz.partial", "");
  auto expected = kept;
#ifndef _WIN32  // a link: POSIX's
  std::filesystem::create_symlink(folder / "notes.txt", folder / ".varnello-link.json.gz.partial");
  expected.emplace_back(".varnello-link.json.gz.partial");
#endif

  EXPECT_EQ(clear_leftovers(folder.path()), 2u);
  // Vectors are compared in order, so the added link has to be sorted in among the others.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder.names(), expected);
  // A folder that is not there counts as nothing to clear, not as an error.
  EXPECT_EQ(clear_leftovers(folder / "missing"), 0u);
}

}  // namespace
}  // namespace varnello
