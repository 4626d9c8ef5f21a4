// What the tests of the backup files share: a throwaway folder, and backup
// texts and gzip data made the way the page and the host make them.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "backup/backup_names.hpp"

namespace varnello::fixtures {

namespace fs = std::filesystem;

// A path's name as UTF-8, whatever the system's code page.
inline std::string utf8(const fs::path& path) {
  const auto text = path.u8string();
  return {text.begin(), text.end()};
}

// A full path on this platform, as UTF-8, from a POSIX one: "/media/usb" is
// "E:\media\usb" on Windows. A relative path stays as it is.
inline std::string full_path(std::string posix) {
#ifdef _WIN32
  if (!posix.starts_with('/')) return posix;
  std::replace(posix.begin(), posix.end(), '/', '\\');
  return "E:" + posix;
#else
  return posix;
#endif
}

// A backup's name as the host gives it, for a test that puts one file in a folder.
inline const std::string backup_name = "varnello-2026-12-16-143005.json.gz";

class TempFolder {
 public:
  TempFolder() {
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      auto candidate = fs::temp_directory_path() / ("varnello-test-" + std::to_string(random()));
      std::error_code error;
      if (fs::create_directory(candidate, error)) path_ = candidate;
    }
    if (path_.empty()) ADD_FAILURE() << "no temporary folder";
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, ignored);
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

  // The names in the folder, sorted.
  std::vector<std::string> names() const { return names_in(path_); }
  // The names in `folder`, sorted; none when it is not there.
  static std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> found;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
      found.push_back(utf8(entry->path().filename()));
    std::sort(found.begin(), found.end());
    return found;
  }

 private:
  fs::path path_;
};

inline std::string gzip(const std::string& text) {
  z_stream stream{};
  // 15 is the largest window, and adding 16 asks for a gzip wrapper in place of the zlib one.
  // gunzip() below must use the same sum.
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK)
    return {};
  // deflateBound gives room for the worst case, so a single deflate call with Z_FINISH completes
  // the stream; the string is then cut to the bytes really produced.
  std::string out(deflateBound(&stream, text.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

inline std::string gunzip(const std::string& data) {
  z_stream stream{};
  inflateInit2(&stream, 15 + 16);
  std::string out;
  char buffer[65536];
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  int result = Z_OK;
  // Ends at Z_STREAM_END or at the first error, and returns what was unpacked until then. Damaged
  // or cut data thus shows up as a text that differs from the expected one, not as an error.
  while (result == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    result = inflate(&stream, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - stream.avail_out);
  }
  inflateEnd(&stream);
  return out;
}

// A local time: at(2026, 12, 16, 14, 30, 5).
inline LocalTime at(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) {
  using namespace std::chrono;
  // Uses no time zone, so the result is the same wherever the tests run.
  return local_days{year{y} / m / d} + hours{hh} + minutes{mm} + seconds{ss};
}

inline void put_file(const fs::path& path, const std::string& contents) {
  // The stream is a temporary, closed at the end of this statement, so the contents can be read
  // once the function returns. An existing file is replaced; the folder must already exist.
  std::ofstream(path, std::ios::binary) << contents;
}

inline std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty string.
  return {std::istreambuf_iterator<char>(in), {}};
}

using Lines = std::initializer_list<std::string>;

// A backup's text as the page lays it out, with the counts its header gives.
inline std::string backup_text(int stocks_said, int customers_said, int invoices_said, Lines stocks,
                               Lines customers, Lines invoices) {
  // The counts come from the caller and are not taken from the lists, so a test can make a header
  // that disagrees with its records.
  std::string text = R"({"format":"varnello-shop","version":1,"program":"1.0.2",)"
                     R"("made":"2026-12-16T06:30:00.000Z","counts":{"Stocks":)" +
                     std::to_string(stocks_said) + R"(,"Customers":)" +
                     std::to_string(customers_said) + R"(,"Invoices":)" +
                     std::to_string(invoices_said) +
                     R"(},"settings":{"shopName":"Asha Jewellers"},)" + "\n";
  const auto store = [&](const char* name, Lines records, bool last) {
    text += std::string("\"") + name + "\":[\n";
    std::size_t i = 0;
    // Puts a comma after each record but the last: with two records, i becomes 1 and adds one,
    // then 2 and does not. An empty list is left as a bracket, a line break and the closing
    // bracket.
    for (const auto& record : records) text += record + (++i < records.size() ? ",\n" : "\n");
    text += last ? "]}\n" : "],\n";
  };
  store("Stocks", stocks, false);
  store("Customers", customers, false);
  // Must come last, because passing true also closes the outer object.
  store("Invoices", invoices, true);
  return text;
}

// A small good backup: one stock item, two customers, no invoice.
inline std::string small_backup_text() {
  return backup_text(1, 2, 0, {R"({"itemName":"Ring","itemQty":4,"id":1})"},
                     {R"({"name":"Asha","phone":"98450 12345","id":1})",
                      R"({"name":"Ravi","purchaces":[{"Invoice":3}],"id":2})"},
                     {});
}

// A backup of `count` stock items, about 100 bytes a line: 100,000 make
// about 10 MB of text.
inline std::string stocks_backup_text(int count) {
  std::string records;
  // The product i * 7919 is an int, so with 32 bits `count` may go up to 271181.
  for (int i = 1; i <= count; ++i)
    records += std::string(i > 1 ? ",\n" : "") + R"({"itemName":"Bangle )" +
               std::to_string(i * 7919) + R"( of 22 carat gold, hallmarked","itemQty":)" +
               std::to_string(i % 17) + R"(,"id":)" + std::to_string(i) + "}";
  auto text = backup_text(count, 0, 0, {}, {}, {});
  // The header's count is `"Stocks":` followed by a digit, so the search finds the list, and 11
  // skips past its opening line.
  return text.insert(text.find("\"Stocks\":[\n") + 11, records + "\n");
}

}  // namespace varnello::fixtures
