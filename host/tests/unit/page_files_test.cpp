// The page of this build as embedded into the executable: every file of the
// page's build folder, served byte for byte with its type.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "embedded_files.hpp"
#include "script_hash.hpp"
#include "serving.hpp"

namespace varnello {
namespace {

namespace fs = std::filesystem;

// Without a closing slash, because the keys appended to it below begin with one.
constexpr std::string_view origin = "varnello://app";

// A file that cannot be opened gives an empty vector, not an error, so a wrong path shows up only
// as a difference in the comparison.
std::vector<std::uint8_t> read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The comparison goes both ways: the walk asks for each file on disk, and the two sets at the end
// also catch an embedded file that the folder does not have.
TEST(PageFiles, ServesEveryFileOfTheBuildFolderByteForByte) {
  const fs::path folder = VARNELLO_UI_DIST;
  std::set<std::string> on_disk;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    // The path below the folder with "/" in front, so assets/app.js becomes "/assets/app.js";
    // generic_string keeps forward slashes on each platform.
    const auto key =
        std::string("/").append(entry.path().lexically_relative(folder).generic_string());
    on_disk.insert(key);
    SCOPED_TRACE(key);
    // The key goes into the address as it stands, without percent-encoding, so a file name holding
    // "?", "#" or an escape such as "%41" would be looked up under another name.
    const auto response = serve(page_files(), std::string(origin) + key, origin);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->key, key);
    EXPECT_EQ(response->body, read_bytes(entry.path()));
    if (key.ends_with(".html")) {
      EXPECT_EQ(response->content_type, "text/html");
    }
    if (key.ends_with(".js")) {
      EXPECT_EQ(response->content_type, "text/javascript");
    }
    if (key.ends_with(".css")) {
      EXPECT_EQ(response->content_type, "text/css");
    }
    if (key.ends_with(".svg")) {
      EXPECT_EQ(response->content_type, "image/svg+xml");
    }
  }
  std::set<std::string> embedded;
  for (const auto& file : page_files().files) embedded.insert(std::string(file.key));
  EXPECT_EQ(embedded, on_disk);
}

TEST(PageFiles, ThePagesModuleScriptIsServedAsAScriptWithItsHashListed) {
  const auto page = serve(page_files(), "varnello://app/", origin);
  ASSERT_TRUE(page);
  const std::string html(page->body.begin(), page->body.end());
  std::smatch found;
  // found points into html rather than copying from it, so html has to stay alive and unchanged
  // while found[1], the script's path with its leading slash, is in use.
  ASSERT_TRUE(std::regex_search(
      html, found, std::regex(R"(<script type="module"[^>]* src="(/assets/[^"]+\.js)\")")));
  const auto script = serve(page_files(), "varnello://app" + found[1].str(), origin);
  ASSERT_TRUE(script);
  EXPECT_EQ(script->content_type, "text/javascript");

  // One hash for each script file, the module among them.
  const auto hashes = page_files().script_hashes;
  std::size_t scripts = 0;
  // ends_with gives a bool, which adds 1 for a script and 0 for another file.
  for (const auto& file : page_files().files) scripts += file.key.ends_with(".js");
  EXPECT_EQ(hashes.size(), scripts);
  for (const auto& hash : hashes) EXPECT_EQ(hash.size(), 53u) << hash;
  // Searches the whole list, so the order of the hashes does not matter.
  EXPECT_NE(std::ranges::find(hashes, script_hash(script->body)), hashes.end());
}

}  // namespace
}  // namespace varnello
