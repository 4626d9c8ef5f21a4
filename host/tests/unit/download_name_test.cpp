/*
 * Checks how a suggested download name becomes a file in a folder. numbered_name and
 * safe_file_name are tested as plain text functions over tables of input and expected output.
 * reserve_free_file is tested on a real temporary folder, where it creates the file it returns and
 * moves on to a numbered name when one is taken.
 */
#include "download_name.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "backup_fixtures.hpp"

namespace varnello {
namespace {

namespace fs = std::filesystem;

// Zero leaves the name alone. Otherwise the number goes before the last dot, so `archive.tar.gz`
// with 1 gives `archive.tar (1).gz`, and a name without a dot gets it at the end.
TEST(DownloadName, NumbersGoBeforeTheExtension) {
  const std::vector<std::tuple<std::string_view, unsigned, std::string_view>> cases{
      {"Customers-2024-05-01.json", 0, "Customers-2024-05-01.json"},
      {"Customers-2024-05-01.json", 1, "Customers-2024-05-01 (1).json"},
      {"Stocks.json", 12, "Stocks (12).json"},
      {"archive.tar.gz", 1, "archive.tar (1).gz"},
      {"README", 2, "README (2)"},
      {"report.", 1, "report (1)."},
  };
  for (const auto& [name, n, expected] : cases) EXPECT_EQ(numbered_name(name, n), expected);
}

// Separators and control characters turn into underscores, and leading dots and spaces go. So
// `../../.bashrc` is first `.._.._.bashrc` and then `_.._.bashrc`. A name with nothing left
// becomes `download`.
TEST(DownloadName, SuggestedNamesBecomeOneSafeFileName) {
  const std::vector<std::pair<std::string_view, std::string_view>> cases{
      {"Invoices-2024.json", "Invoices-2024.json"},
      {"ग्राहक.json", "ग्राहक.json"},
      {"../../.bashrc", "_.._.bashrc"},
      {"/etc/passwd", "_etc_passwd"},
      {"a\\b.json", "a_b.json"},
      {"new\nline.json", "new_line.json"},
      {".hidden.json", "hidden.json"},
      {" . spaced .json ", "spaced .json"},
      {"", "download"},
      {"...", "download"},
  };
  for (const auto& [suggested, expected] : cases)
    EXPECT_EQ(safe_file_name(suggested), expected) << suggested;
}

TEST(DownloadName, ShortensNamesTooLongForTheFileSystemButKeepsTheExtension) {
  // 305 bytes in all, well over the 240 allowed.
  const std::string long_name = std::string(300, 'x') + ".json";
  const auto safe = safe_file_name(long_name);
  EXPECT_LE(safe.size(), 240u);
  EXPECT_TRUE(safe.ends_with("x.json"));
  // Never cut inside a character.
  std::string rupees;
  for (int i = 0; i < 100; ++i) rupees += "₹";  // three bytes each
  rupees += ".json";
  const auto cut = safe_file_name(rupees);
  EXPECT_TRUE(cut.ends_with("₹.json")) << cut;
  // Without the five bytes of `.json`, whole characters must remain. Cutting at exactly 240 bytes
  // would leave 235 for the stem, which is 78 characters and one stray byte.
  EXPECT_EQ((cut.size() - 5) % 3, 0u);
}

class ReserveFreeFile : public testing::Test {
 protected:
  void put(const std::string& name, const std::string& content) {
    // The temporary stream closes at the end of the statement, so the content is written before
    // the test goes on.
    std::ofstream(folder / name) << content;
  }
  std::string read(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Must stay declared before `folder`, which is initialised from it.
  const fixtures::TempFolder temp;
  const fs::path& folder = temp.path();
};

TEST_F(ReserveFreeFile, NeverTakesAnExistingFile) {
  const auto first = reserve_free_file(folder, "Stocks.json");
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, folder / "Stocks.json");
  EXPECT_TRUE(fs::exists(*first));

  // The first call left a file behind, so the same name now counts as taken.
  const auto second = reserve_free_file(folder, "Stocks.json");
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, folder / "Stocks (1).json");

  // With both the plain name and (1) taken, the search has to go on to (2).
  put("Customers.json", "yesterday's backup");
  put("Customers (1).json", "older backup");
  const auto third = reserve_free_file(folder, "Customers.json");
  ASSERT_TRUE(third);
  EXPECT_EQ(*third, folder / "Customers (2).json");
  EXPECT_EQ(read(folder / "Customers.json"), "yesterday's backup");
  EXPECT_EQ(read(folder / "Customers (1).json"), "older backup");
}

TEST_F(ReserveFreeFile, FailsWhereNoFileCanBeMade) {
  // A missing parent folder is a failure no other number could cure, so the result is empty.
  EXPECT_FALSE(reserve_free_file(folder / "missing", "Stocks.json"));
  fs::create_directory(folder / "Stocks.json");  // a folder takes the name
  const auto beside = reserve_free_file(folder, "Stocks.json");
  ASSERT_TRUE(beside);
  EXPECT_EQ(*beside, folder / "Stocks (1).json");
}

}  // namespace
}  // namespace varnello
