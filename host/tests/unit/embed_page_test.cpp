// The generator, run at build time over a small page of our own: the table it
// writes must hold every file of the folder, each stream decompressing to the
// file byte for byte, and the hash of each script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "embedded_files.hpp"
#include "serving.hpp"

namespace varnello {
const EmbeddedFiles& fixture_page_files();
const EmbeddedFiles& fixture_page_files_deflate();

namespace {

namespace fs = std::filesystem;

// Keys are UTF-8, whatever the system's code page.
std::string key_of(const fs::path& relative) {
  const auto text = relative.generic_u8string();
  return "/" + std::string(text.begin(), text.end());
}
fs::path path_of(std::string_view key) {
  return fs::path(std::u8string(key.begin() + 1, key.end()));
}

std::vector<std::uint8_t> read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The fixture page as this build embeds it, and stored with deflate (the
// Windows build's codec).
class EmbedPage : public testing::TestWithParam<const EmbeddedFiles* (*)()> {};

INSTANTIATE_TEST_SUITE_P(EachCodec, EmbedPage,
                         testing::Values([] { return &fixture_page_files(); },
                                         [] { return &fixture_page_files_deflate(); }));

TEST_P(EmbedPage, HoldsEveryFileOfTheFolderByteForByte) {
  const fs::path folder = VARNELLO_FIXTURE_PAGE;
  std::set<std::string> on_disk;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) on_disk.insert(key_of(entry.path().lexically_relative(folder)));

  const auto& table = *GetParam()();
  std::set<std::string> embedded;
  for (const auto& file : table.files) {
    embedded.insert(std::string(file.key));
    SCOPED_TRACE(file.key);
    const auto bytes = decompress(table.codec, file);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, read_bytes(folder / path_of(file.key)));
  }
  EXPECT_EQ(embedded, on_disk);
  EXPECT_TRUE(on_disk.contains("/tünch.txt"));
  EXPECT_TRUE(on_disk.contains("/empty.txt"));
}

TEST(EmbedPageTable, KeysAreSortedAndUnique) {
  const auto files = fixture_page_files().files;
  for (std::size_t i = 1; i < files.size(); ++i) EXPECT_LT(files[i - 1].key, files[i].key);
}

TEST(EmbedPageTable, ListsTheHashOfEachScript) {
  // echo 'export const answer = 42;' | openssl dgst -sha256 -binary | base64
  const auto hashes = fixture_page_files().script_hashes;
  ASSERT_EQ(hashes.size(), 1u);
  EXPECT_EQ(hashes[0], "'sha256-ogmL2SsQv4uBbSS3VWsc6MSah50TBIkGXvEFHBfgQvY='");
  EXPECT_EQ(hashes[0].size(), 53u);
}

TEST(EmbedPageTable, CompressesTextFiles) {
  const auto& page = *fixture_page_files().find("/index.html");
  EXPECT_LT(page.compressed.size(), page.size);
}

}  // namespace
}  // namespace varnello
