/*
 * Serves addresses from tables of compressed embedded files and compares the result with the
 * fixture page on disk. An address must lie within the origin; its path is then percent-decoded,
 * looked up, tried with the fallbacks and decompressed. Further tests spoil a stream or its
 * recorded size, leave out the page that fallbacks end at, and check within_origin and
 * percent_decode alone.
 */
#include "serving.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace varnello {
// Declared outside the unnamed namespace, where they would get internal linkage and not match
// their definitions.
const EmbeddedFiles& fixture_page_files();
const EmbeddedFiles& fixture_page_files_deflate();

namespace {

// Has no trailing slash, so the bare origin is itself an address to be served.
constexpr std::string_view origin = "varnello://app";

// Keys start with a slash, so they can be appended straight to the folder. Binary mode keeps line
// endings as they are on disk.
std::vector<std::uint8_t> fixture_bytes(std::string_view key) {
  std::ifstream in(std::string(VARNELLO_FIXTURE_PAGE) + std::string(key), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Served {
  std::string_view address;
  std::string_view key;  // empty: not found
  std::string_view content_type;
};

void PrintTo(const Served& served, std::ostream* out) { *out << served.address; }

class ServingTest : public testing::TestWithParam<Served> {};

TEST_P(ServingTest, AnswersWithTheFileItNames) {
  const auto& expected = GetParam();
  const auto response = serve(fixture_page_files(), expected.address, origin);
  // The streamed message is evaluated only when the check fails, that is, when there is a response
  // to read the key from.
  if (expected.key.empty()) {
    EXPECT_FALSE(response) << "served " << response->key;
    return;
  }
  ASSERT_TRUE(response);
  EXPECT_EQ(response->key, expected.key);
  EXPECT_EQ(response->content_type, expected.content_type);
  // Compares the decompressed body with the file itself, so a right key with wrong bytes still
  // fails.
  EXPECT_EQ(response->body, fixture_bytes(expected.key));
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ServingTest,
    testing::Values(
        Served{"varnello://app", "/index.html", "text/html"},
        Served{"varnello://app/", "/index.html", "text/html"},
        Served{"varnello://app/index.html", "/index.html", "text/html"},
        Served{"varnello://app/?view=1", "/index.html", "text/html"},
        // Query and fragment are ignored.
        Served{"varnello://app/assets/app.js?v=3#top", "/assets/app.js", "text/javascript"},
        Served{"varnello://app/assets/app.js#top?v=3", "/assets/app.js", "text/javascript"},
        Served{"varnello://app/assets/style.css", "/assets/style.css", "text/css"},
        // One trailing slash goes; the fallbacks then end at the page.
        Served{"varnello://app/assets/", "/index.html", "text/html"},
        // A screen of the page's router, reloaded: the page again.
        Served{"varnello://app/customers", "/index.html", "text/html"},
        Served{"varnello://app/InvoiceHistory?day=3", "/index.html", "text/html"},
        // The ".html" and "/index.html" fallbacks.
        Served{"varnello://app/about", "/about.html", "text/html"},
        Served{"varnello://app/guide", "/guide/index.html", "text/html"},
        Served{"varnello://app/guide/", "/guide/index.html", "text/html"},
        // Percent-decoding comes before the lookup.
        Served{"varnello://app/page%2Dicon.svg", "/page-icon.svg", "image/svg+xml"},
        Served{"varnello://app/assets%2Fapp.js", "/assets/app.js", "text/javascript"},
        Served{"varnello://app/t%C3%BCnch.txt", "/tünch.txt", "text/plain"},
        Served{"varnello://app/empty.txt", "/empty.txt", "text/plain"},
        // Not the page's origin.
        Served{"varnello://appx/assets/app.js", "", ""},
        Served{"varnello://other/index.html", "", ""},
        Served{"https://example.com/index.html", "", ""}));

// The whole header list is compared, so any additional header fails the test, not only a policy.
TEST(Serving, AllowsTheOriginAndSendsNoContentSecurityPolicy) {
  const auto response = serve(fixture_page_files(), "varnello://app/", origin);
  ASSERT_TRUE(response);
  EXPECT_EQ(response->headers, (std::vector<std::pair<std::string, std::string>>{
                                   {"Access-Control-Allow-Origin", "varnello://app"}}));
}

// A table of either codec with index.html intact and one stream spoiled in
// the given way.
class CorruptStream : public testing::TestWithParam<const EmbeddedFiles* (*)()> {
 protected:
  // The order of these members matters: the two below are looked up in this table while the
  // fixture is constructed.
  const EmbeddedFiles& table = *GetParam()();
  const EmbeddedFile& page = *table.find("/index.html");
  const EmbeddedFile& script = *table.find("/assets/app.js");

  // Serves the script's address from a two-file table with the given stream and recorded size. The
  // page stays intact on purpose: if serve fell back to it for a spoiled script, there would be a
  // response and the check would fail.
  std::optional<Response> serve_script(std::span<const std::uint8_t> stream, std::size_t size) {
    files_ = {page, EmbeddedFile{"/assets/app.js", stream, size}};
    return serve(EmbeddedFiles{table.codec, files_, {}}, "varnello://app/assets/app.js", origin);
  }

 private:
  std::vector<EmbeddedFile> files_;
};

INSTANTIATE_TEST_SUITE_P(EachCodec, CorruptStream,
                         testing::Values([] { return &fixture_page_files(); },
                                         [] { return &fixture_page_files_deflate(); }));

TEST_P(CorruptStream, IsNotFoundRatherThanAnsweredWithTheWrongFile) {
  const std::vector<std::uint8_t> garbage(64, 0xA5);
  EXPECT_FALSE(serve_script(garbage, script.size));

  // A stream that starts correctly but stops halfway must not yield a partial file.
  const auto cut = script.compressed.first(script.compressed.size() / 2);
  EXPECT_FALSE(serve_script(cut, script.size));

  // The whole stream followed by one extra byte: decompressing must also notice input left over
  // after the end.
  std::vector<std::uint8_t> trailing(script.compressed.begin(), script.compressed.end());
  trailing.push_back(0);
  EXPECT_FALSE(serve_script(trailing, script.size));

  // A recorded size that does not match what the stream yields.
  EXPECT_FALSE(serve_script(script.compressed, script.size - 1));
  EXPECT_FALSE(serve_script(script.compressed, script.size + 1));

  // The control case: the same helper with the true stream and size is served, so the refusals
  // above come from what was spoiled.
  ASSERT_TRUE(serve_script(script.compressed, script.size));
}

TEST(Serving, FindsNothingWhenThereIsNoPageToFallBackTo) {
  const auto& script = *fixture_page_files().find("/assets/app.js");
  const std::vector<EmbeddedFile> files{script};
  const EmbeddedFiles table{fixture_page_files().codec, files, {}};
  EXPECT_TRUE(serve(table, "varnello://app/assets/app.js", origin));
  EXPECT_FALSE(serve(table, "varnello://app/", origin));
  EXPECT_FALSE(serve(table, "varnello://app/customers", origin));
}

TEST(Serving, WithinOriginNeedsTheWholeHost) {
  EXPECT_TRUE(within_origin("varnello://app", origin));
  EXPECT_TRUE(within_origin("varnello://app/customers", origin));
  EXPECT_TRUE(within_origin("varnello://app?x", origin));
  EXPECT_TRUE(within_origin("varnello://app#x", origin));
  EXPECT_FALSE(within_origin("varnello://app.example.com/", origin));
  EXPECT_FALSE(within_origin("varnello://ap", origin));
  EXPECT_FALSE(within_origin("", origin));
}

TEST(PercentDecode, DecodesBytesAndReplacesWhatIsNotUtf8) {
  const std::string fffd = "\xEF\xBF\xBD";
  // Decoding goes from left to right. In `%%41` the first percent sign has no two hexadecimal
  // digits after it and stays, then `%41` becomes `A`. The number of U+FFFD depends on how far a
  // sequence was well formed: `%E2%82` is a valid beginning and gives one, while in `%ED%A0%80`
  // the second byte cannot follow the first, so each of the three bytes gives its own.
  const std::vector<std::pair<std::string_view, std::string>> cases{
      {"page%2Dicon.svg", "page-icon.svg"},
      {"a%2fb", "a/b"},
      {"t%C3%BCnch", "tünch"},
      {"%F0%9F%92%8E", "\xF0\x9F\x92\x8E"},  // a four-byte character
      {"raw ü stays", "raw ü stays"},
      // A "%" without two hexadecimal digits is kept.
      {"100%", "100%"},
      {"%4", "%4"},
      {"%zz", "%zz"},
      {"%%41", "%A"},
      // Not UTF-8: each ill-formed part becomes one U+FFFD.
      {"%FF", fffd},
      {"a%C3", "a" + fffd},
      {"%C3%28", fffd + "("},
      {"%E2%82", fffd},  // a cut-off three-byte sequence
      {"%E2%82x", fffd + "x"},
      {"%C0%AF", fffd + fffd},                      // overlong
      {"%ED%A0%80", fffd + fffd + fffd},            // a surrogate
      {"%F4%90%80%80", fffd + fffd + fffd + fffd},  // above U+10FFFF
      {"%80abc", fffd + "abc"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(percent_decode(input), expected) << input;
}

}  // namespace
}  // namespace varnello
