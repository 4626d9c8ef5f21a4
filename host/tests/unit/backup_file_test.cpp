/*
 * Writes backup files into a throwaway folder and compares the verdict on each with an expected
 * sentence, or with "good". Two routes are tried: one reads a file through to its end, the other
 * opens it and reads only the header, so a fault after the header stops the first and goes unseen
 * by the second. Many cases are a known good text with one place edited and then compressed, so a
 * failure points to a single cause. The last test, for POSIX alone, is about which directory
 * entries are taken as backups at all.
 */
#include "backup/backup_file.hpp"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "backup_fixtures.hpp"

namespace varnello {
namespace {

using namespace fixtures;

// GoogleTest builds a new fixture for each test, so tests never see each other's files. Within one
// test, each helper call overwrites the same file, `backup_name`.
class BackupFile : public testing::Test {
 protected:
  // The verdict of the full check on a file holding `data`.
  std::string check(const std::string& data) {
    put_file(folder / backup_name, data);
    auto result = check_backup_file(folder.path(), backup_name);
    // The result holds either the backup's details or a string with the reason it was refused, so
    // finding the string is the whole test for a bad file.
    if (auto* problem = std::get_if<std::string>(&result)) return *problem;
    return "good";
  }

  // The verdict of the header line alone.
  std::string header_verdict(const std::string& data) {
    put_file(folder / backup_name, data);
    // std::get throws when the folder or file did not open, so this helper suits only files that
    // open. The verdicts it returns come from reading the header.
    const auto place = std::get<Folder>(Folder::open(folder.path()));
    auto opened = open_backup_file(place, backup_name);
    // The file is moved into the reader, so `opened` must not be read from afterwards.
    GzipReader text(std::move(std::get<OpenBackup>(opened).file));
    auto result = read_backup_header(text);
    if (auto* problem = std::get_if<std::string>(&result)) return *problem;
    return "good";
  }

  TempFolder folder;
};

// `text` with `from` replaced by `to`.
std::string with(std::string text, const std::string& from, const std::string& to) {
  // Only the first match is replaced, so `from` must be long enough to hit the right place.
  const auto at = text.find(from);
  // Names the missing text before `replace` throws std::out_of_range for npos; an edit that
  // matched nothing can't pass unnoticed as a test of the unedited text.
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

// The small backup's text with `from` replaced by `to`.
std::string small_with(const std::string& from, const std::string& to) {
  return with(small_backup_text(), from, to);
}

// The small backup with a fourth store of the shop's, `held` its list.
std::string small_with_log(int said, const std::string& held) {
  // Two edits: the header's counts gain a Log, then the `]}` that closes the Invoices list becomes
  // `],` so that a Log list can follow. `held` must bring its own commas and its final newline.
  return with(
      small_with(R"(,"Invoices":0})", R"(,"Invoices":0,"Log":)" + std::to_string(said) + "}"),
      "]}\n", "],\n\"Log\":[\n" + held + "]}\n");
}

TEST_F(BackupFile, GoodBackupGivesItsHeaderAndSize) {
  const auto data = gzip(small_backup_text());
  put_file(folder / backup_name, data);
  auto result = check_backup_file(folder.path(), backup_name);
  // The message is evaluated only on failure, when the result does hold a string; on success that
  // std::get would throw.
  ASSERT_TRUE(std::holds_alternative<BackupInfo>(result)) << std::get<std::string>(result);
  const auto& info = std::get<BackupInfo>(result);
  EXPECT_EQ(info.name, backup_name);
  EXPECT_EQ(info.stamp, parse_backup_file_name(backup_name));
  // The size is that of the compressed file, not of the text inside it.
  EXPECT_EQ(info.size, data.size());
  EXPECT_EQ(info.header, (BackupHeader{"1.0.2", "2026-12-16T06:30:00.000Z", {1, 2, 0}}));
}

TEST_F(BackupFile, FullCheckSaysWhyAFileIsNoGoodBackup) {
  const auto good = gzip(small_backup_text());
  auto damaged = good;
  // The middle byte lies past the gzip header and ahead of the trailer, so the harm is in the
  // compressed data itself. XOR with a nonzero value is sure to change the byte.
  damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x55);
  // C3 opens a two-byte UTF-8 sequence, but a quote follows where the second byte is due.
  const std::string bad_utf8 = "\"name\":\"Asha\xC3\"";

  // Each pair is a file's bytes and its verdict. "It is cut short" comes from two layers: gzip
  // data that lost its end, and a whole gzip stream whose JSON stops early. Additions at the end
  // are told apart: bytes after the gzip data are "other data", while `{}` after the JSON makes it
  // invalid and blank lines are accepted.
  const std::vector<std::pair<std::string, std::string>> cases{
      {good, "good"},
      {gzip(backup_text(0, 0, 0, {}, {}, {})), "good"},
      // a record holding lists and keys like the stores' counts as one
      {gzip(backup_text(0, 1, 0, {}, {R"({"Stocks":[1,2],"Invoices":[[]],"id":1})"}, {})), "good"},
      {gzip(small_backup_text() + "\n\n"), "good"},
      // the gzip data
      {"", "it is empty"},
      {small_backup_text(), "it is not gzip data"},
      {good.substr(0, good.size() / 2), "it is cut short"},
      {good.substr(0, good.size() - 1), "it is cut short"},
      {good.substr(0, 5), "it is cut short"},
      {damaged, "its compressed data is damaged"},
      {good + "more", "it holds other data after its end"},
      // the JSON text
      {gzip(small_backup_text().substr(0, 200)), "it is cut short"},
      {gzip(small_with(R"("id":1})"
                       "\n],",
                       R"("id":1},)"
                       "\n],")),
       "its text is not valid JSON"},
      {gzip(small_with("\"name\":\"Asha\"", bad_utf8)), "its text is not valid JSON"},
      {gzip(small_backup_text() + "{}"), "its text is not valid JSON"},
      {gzip("[" + small_backup_text() + "]"), "it is not a varnello shop backup"},
      {gzip("17"), "it is not a varnello shop backup"},
      {gzip(R"({"Stocks":[],"Customers":[],"Invoices":[]})"), "it is not a varnello shop backup"},
      {gzip(small_with("varnello-shop", "varnello-shops")), "it is not a varnello shop backup"},
      {gzip(small_with(R"("format":"varnello-shop")", R"("format":["varnello-shop"])")),
       "it is not a varnello shop backup"},
      // the header
      {gzip(small_with(R"("version":1)", R"("version":2)")),
       "it is in format version 2, which this program cannot read"},
      {gzip(small_with(R"("version":1)", R"("version":"1")")),
       "its header gives no format version"},
      {gzip(small_with(R"("version":1)", R"("version":1.0)")),
       "its header gives no format version"},
      {gzip(small_with(R"(,"Invoices":0})", "}")), "its header gives no count of invoices"},
      {gzip(small_with(R"("Stocks":1)", R"("Stocks":-1)")),
       "its header gives no count of stock items"},
      {gzip(small_with(R"("Stocks":1)", R"("Stocks":{"n":1})")),
       "its header gives no count of stock items"},
      // the records against the header's counts
      {gzip(backup_text(1, 2, 5, {"{}"}, {"{}", "{}"}, {"{}", "{}", "{}", "{}"})),
       "it says 5 invoices but holds 4"},
      {gzip(backup_text(1, 1, 0, {"{}"}, {"{}", "{}"}, {})), "it says 1 customer but holds 2"},
      {gzip(backup_text(2, 0, 0, {R"({"tags":["a","b"]})"}, {}, {})),
       "it says 2 stock items but holds 1"},
      {gzip(backup_text(1, 0, 0, {"7"}, {}, {})), "good"},
      {gzip(small_with("\"Invoices\":[\n]", R"("Invoices":{})")), "it holds no list of invoices"},
      // the shop's other stores (its entries, its log), held as its header counts them
      {gzip(small_with_log(2, "{\"id\":1},\n{\"id\":2}\n")), "good"},
      {gzip(small_with_log(2, "{\"id\":1}\n")), "it says 2 records of its Log but holds 1"},
      {gzip(small_with(R"(,"Invoices":0})", R"(,"Invoices":0,"Entries":0})")),
       "it holds no list of its Entries"},
  };
  for (const auto& [data, expected] : cases) EXPECT_EQ(check(data), expected) << data.size();
}

TEST_F(BackupFile, FullCheckStreamsThroughABigBackup) {
  // Far more text than the reader keeps at a time, with long lines among
  // short ones.
  const int count = 30000;
  std::string text = backup_text(count, 0, 2, {}, {}, {});
  std::string records;
  for (int i = 1; i <= count; ++i)
    records += R"({"itemName":"Chain )" + std::to_string(i) + R"(","net_wt":"12.500","id":)" +
               std::to_string(i) + "}" + (i < count ? ",\n" : "\n");
  // The search text ends in `[` and a newline, so it passes over the `"Stocks":30000` in the
  // header. Its length is 11 (8 for the quoted name, then three more), which puts the records just
  // inside the list.
  text.insert(text.find("\"Stocks\":[\n") + 11, records);
  const std::string long_line = R"({"customerDetails":")" + std::string(300000, 'x') + R"("})";
  text.insert(text.find("\"Invoices\":[\n") + 13, long_line + ",\n" + long_line + "\n");
  EXPECT_EQ(check(gzip(text)), "good");
  // Customers come after the 30,000 stock items, so finding this one extra record shows that the
  // count goes on past them.
  text.insert(text.find("\"Customers\":[\n") + 14, "{}\n");
  EXPECT_EQ(check(gzip(text)), "it says 0 customers but holds 1");
}

TEST_F(BackupFile, HeaderLineAloneIsReadCheaply) {
  const auto good = gzip(small_backup_text());
  // The small backup's header line is 181 bytes with its newline, so a cut at 260 leaves it whole
  // and a cut at 40 does not. The last case is a brace and 3 MiB of spaces (3 << 20) with no
  // newline, which must be refused as no backup rather than as cut short.
  const std::vector<std::pair<std::string, std::string>> cases{
      {good, "good"},
      // the rest of the file is not read
      {gzip(small_backup_text().substr(0, 260)), "good"},
      {gzip(backup_text(1, 2, 9, {}, {}, {})), "good"},
      {"", "it is empty"},
      {"plain text", "it is not gzip data"},
      {gzip(small_backup_text().substr(0, 40)), "it is cut short"},
      {gzip(R"({"format":"varnello-shop","version":1})"
            "\n"),
       "it is not a varnello shop backup"},
      {gzip("[\n1,\n2]"), "it is not a varnello shop backup"},
      {gzip(R"({"format":"varnello-shop", "settings":{)"
            "\n}}"),
       "it is not a varnello shop backup"},
      {gzip(small_with(R"("version":1)", R"("version":3)")),
       "it is in format version 3, which this program cannot read"},
      {gzip(small_with(R"("Customers":2,)", "")), "its header gives no count of customers"},
      {gzip("{" + std::string(3 << 20, ' ')), "it is not a varnello shop backup"},
  };
  for (const auto& [data, expected] : cases)
    EXPECT_EQ(header_verdict(data), expected) << data.size();
}

// Links and FIFOs are POSIX's; the Windows file module refuses links the same way.
#ifndef _WIN32
TEST_F(BackupFile, OpensOnlyPlainFilesUnderTheHostsNames) {
  put_file(folder / backup_name, gzip(small_backup_text()));
  put_file(folder / "notes.json.gz", gzip(small_backup_text()));
  // The link leads to a good backup, so being a link is the only reason to refuse it.
  std::filesystem::create_symlink(folder / backup_name,
                                  folder / "varnello-2026-12-17-090000.json.gz");
  std::filesystem::create_directory(folder / "varnello-2026-12-18-090000.json.gz");
  // An ordinary open of a FIFO for reading waits for a writer, so code that did that would hang
  // here rather than fail.
  ASSERT_EQ(mkfifo((folder / "varnello-2026-12-19-090000.json.gz").c_str(), 0600), 0);

  // The `../` case leads back to the good file and is still refused, because the name is judged as
  // a whole and may hold no path.
  const std::vector<std::pair<std::string, std::string>> cases{
      {backup_name, "good"},
      {"notes.json.gz", "it is not named as varnello names its backups"},
      {"../" + folder.path().filename().string() + "/" + backup_name,
       "it is not named as varnello names its backups"},
      {"varnello-2026-12-20-090000.json.gz", "it is not there"},
      {"varnello-2026-12-17-090000.json.gz", "it is a link, not a backup file"},
      {"varnello-2026-12-18-090000.json.gz", "it is not a file"},
      {"varnello-2026-12-19-090000.json.gz", "it is not a file"},
  };
  for (const auto& [file, expected] : cases) {
    auto result = check_backup_file(folder.path(), file);
    const auto* problem = std::get_if<std::string>(&result);
    EXPECT_EQ(problem ? *problem : "good", expected) << file;
  }
  // A missing folder has its own verdict, apart from the "it is not there" of a missing file. The
  // words in parentheses are the system's text for ENOENT.
  EXPECT_EQ(std::get<std::string>(check_backup_file(folder / "gone", backup_name)),
            "its folder cannot be opened (No such file or directory)");
}
#endif

}  // namespace
}  // namespace varnello
