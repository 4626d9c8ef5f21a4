/*
 * Checks that BackupReader opens a compressed backup by folder and name and gives back the text
 * that went into it, in pieces of whole lines. The tests put gzip data into a temporary folder,
 * open it and call next() until a piece says done or a problem comes back as a string. Damaged
 * data, refused names and a missing folder are checked by the exact wording of the problem.
 */
#include "backup/backup_reader.hpp"

#include "backup_fixtures.hpp"

namespace varnello {
namespace {

using namespace fixtures;

class BackupReaderTest : public testing::Test {
 protected:
  BackupReader open(const std::string& data) {
    put_file(folder / backup_name, data);
    auto opened = BackupReader::open(folder.path(), backup_name);
    if (auto* problem = std::get_if<std::string>(&opened)) ADD_FAILURE() << *problem;
    return std::move(std::get<BackupReader>(opened));
  }

  // Reads the whole text in pieces of `max_bytes`, checking each piece.
  std::string read_all(BackupReader& reader, std::size_t max_bytes) {
    std::string text;
    // The bound makes a reader that never says done fail the test instead of hanging it.
    for (int calls = 0; calls < 1000000; ++calls) {
      auto next = reader.next(max_bytes);
      // The problem goes in angle brackets after the text read before it, so a caller can check
      // both.
      if (auto* problem = std::get_if<std::string>(&next)) return text + "<" + *problem + ">";
      const auto& piece = std::get<TextPiece>(next);
      const auto first_line = piece.text.find('\n');
      // whole lines, or the text's unended last line
      EXPECT_TRUE(piece.text.ends_with('\n') || piece.done) << piece.text.size();
      // within the limit, unless it is one line that is longer
      EXPECT_TRUE(piece.text.size() <= max_bytes || first_line + 1 == piece.text.size() ||
                  (piece.done && first_line == std::string::npos))
          << piece.text.size();
      text += piece.text;
      if (piece.done) return text;
    }
    ADD_FAILURE() << "never done";
    return text;
  }

  TempFolder folder;
};

TEST_F(BackupReaderTest, GivesTheTextInWholeLines) {
  const auto small = small_backup_text();
  std::string big = backup_text(0, 2, 0, {}, {}, {});
  // 14 is the length of the searched text, so the records land right after the array's opening
  // line. The first is a line of over 200000 bytes, which limits of 4096 and 65536 must still let
  // through in one piece.
  big.insert(big.find("\"Customers\":[\n") + 14, R"({"name":"ग्राहक )" + std::string(200000, 'x') +
                                                     "\"},\n" + R"({"name":"₹ at the end"})" +
                                                     "\n");
  const std::vector<std::pair<std::string, std::size_t>> cases{
      {small, 1},     {small, 10}, {small, 64},       {small, 100000}, {big, 4096},   {big, 65536},
      {big, 1 << 20}, {"", 100},   {"no newline", 4}, {"a\nb", 1},     {"\n\n\n", 1},
  };
  for (const auto& [text, max_bytes] : cases) {
    auto reader = open(gzip(text));
    EXPECT_EQ(read_all(reader, max_bytes), text) << max_bytes;
  }
}

TEST_F(BackupReaderTest, PiecesComeAsLargeAsTheyMay) {
  // At a limit of 8 the first two lines, 5 + 3 bytes, just fit together. The next two would take 7
  // + 2 = 9, so they come apart, and the last one says done itself, with no empty piece after it.
  auto reader = open(gzip("aaaa\nbb\ncccccc\nd\n"));
  std::vector<std::string> pieces;
  for (bool done = false; !done;) {
    auto piece = std::get<TextPiece>(reader.next(8));
    pieces.push_back(piece.text);
    done = piece.done;
  }
  EXPECT_EQ(pieces, (std::vector<std::string>{"aaaa\nbb\n", "cccccc\n", "d\n"}));
}

TEST_F(BackupReaderTest, DamageShowsWhereItIsMet) {
  auto text = small_backup_text();
  for (int i = 0; i < 2000; ++i) text += R"({"line":)" + std::to_string(i * 7919) + "}\n";
  const auto data = gzip(text);
  auto reader = open(data.substr(0, data.size() / 2));
  const auto read = read_all(reader, 1024);
  EXPECT_TRUE(read.ends_with("<it is cut short>")) << read.substr(read.size() - 40);
  // 17 is the bracketed problem's length, 15 characters and two brackets; what stands before it
  // must be an undamaged start of the text.
  EXPECT_TRUE(text.starts_with(read.substr(0, read.size() - 17)));
  EXPECT_EQ(std::get<std::string>(reader.next(1024)), "it is cut short");
}

// A link to a file elsewhere: POSIX's (Windows makes links only with rights).
#ifndef _WIN32
TEST_F(BackupReaderTest, OpensOnlyTheHostsBackups) {
  put_file(folder / backup_name, gzip(small_backup_text()));
  put_file(folder / "passwd", "root:x:0:0");
  std::filesystem::create_symlink(folder / "passwd", folder / "varnello-2026-12-17-090000.json.gz");
  // "passwd" does exist in the folder, so its name alone rules it out. The link has a well-formed
  // name and is refused for being a link.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"passwd", "it is not named as varnello names its backups"},
      {"../../etc/passwd", "it is not named as varnello names its backups"},
      {"", "it is not named as varnello names its backups"},
      {"varnello-2026-12-17-090000.json.gz", "it is a link, not a backup file"},
      {"varnello-2026-12-18-090000.json.gz", "it is not there"},
  };
  for (const auto& [asked, problem] : cases) {
    auto opened = BackupReader::open(folder.path(), asked);
    ASSERT_TRUE(std::holds_alternative<std::string>(opened)) << asked;
    EXPECT_EQ(std::get<std::string>(opened), problem);
  }
  auto elsewhere = BackupReader::open(folder / "usb", backup_name);
  EXPECT_EQ(std::get<std::string>(elsewhere),
            "the backup folder " + (folder / "usb").string() + " is not there");
}
#endif

}  // namespace
}  // namespace varnello
