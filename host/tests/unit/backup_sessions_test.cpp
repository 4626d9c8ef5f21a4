/*
 * Begins several backup writers in one temporary folder, holds them in a Sessions table and
 * compares the numbers it gives out with the files on disk. A writer adds one file when it begins,
 * so the folder's names show whether removing a number also dropped its writer. Zero stands for no
 * session.
 */
#include "backup/backup_writer.hpp"
#include "backup/sessions.hpp"
#include "backup_fixtures.hpp"

namespace varnello {
namespace {

using namespace fixtures;

TEST(BackupSessions, EachSessionHasItsOwnNumberAndEndsWhenRemoved) {
  TempFolder folder;
  Sessions<BackupWriter> writers;
  const auto begin = [&] {
    return writers.add(
        std::get<BackupWriter>(BackupWriter::begin(folder.path(), at(2026, 12, 16, 14))));
  };
  const auto first = begin();
  const auto second = begin();
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, second);
  EXPECT_EQ(folder.names().size(), 2u);
  ASSERT_NE(writers.find(second), nullptr);
  EXPECT_FALSE(writers.find(second)->append(small_backup_text()));

  // removing a session abandons its backup
  EXPECT_TRUE(writers.remove(first));
  EXPECT_EQ(folder.names().size(), 1u);
  EXPECT_EQ(writers.find(first), nullptr);
  EXPECT_FALSE(writers.remove(first));
  EXPECT_EQ(writers.find(0), nullptr);

  // a new session never takes a number that was used
  const auto third = begin();
  EXPECT_NE(third, first);
  EXPECT_NE(third, second);
  EXPECT_EQ(writers.size(), 2u);
  EXPECT_EQ(writers.oldest(), second);

  // Finished before its removal, so its file stays under the final name, while the unfinished
  // third one leaves nothing.
  ASSERT_TRUE(std::holds_alternative<BackupInfo>(writers.find(second)->finish()));
  writers.remove(second);
  writers.remove(third);
  EXPECT_EQ(writers.oldest(), 0u);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"varnello-2026-12-16-140000.json.gz"});
}

}  // namespace
}  // namespace varnello
