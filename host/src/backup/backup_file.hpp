// What a backup file holds, and the checks that say whether a file is a good
// backup. The page writes the text; the host knows only its frame:
//
//   {"format":"varnello-shop","version":1,"program":"1.0.2","made":"…Z","counts":{…},"settings":{…},
//   "Stocks":[
//   {…record…},
//   {…record…}
//   ],
//   "Customers":[
//   ],
//   "Invoices":[
//   …
//   ]}
//
// gzip-compressed, one record a line after the header line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>

#include "backup/backup_names.hpp"
#include "backup/gzip_reader.hpp"
#include "file_system.hpp"

namespace varnello {

inline constexpr std::string_view backup_format_name = "varnello-shop";
inline constexpr unsigned backup_format_version = 1;

struct StoreCounts {
  std::uint64_t stocks = 0;
  std::uint64_t customers = 0;
  std::uint64_t invoices = 0;
  bool operator==(const StoreCounts&) const = default;
};

struct BackupHeader {
  std::string program;  // the version of the program that made it
  std::string made;     // when, as the page wrote it (UTC)
  StoreCounts counts;
  bool operator==(const BackupHeader&) const = default;
};

// The header of a backup from the members of its header, or why they are not
// one ("it is not a varnello shop backup", ...).
std::variant<BackupHeader, std::string> header_from_json(const nlohmann::json& header);

// The header from the first line of the text alone: cheap, for listing.
std::variant<BackupHeader, std::string> read_backup_header(GzipReader& text);

// Reads the whole text, keeping only a little of it at a time, and checks it:
// JSON, the format and its version, and as many records in each store's
// list as the header says. The header, or why the file is not a good backup.
std::variant<BackupHeader, std::string> check_backup_text(GzipReader& text);

// A file in the backup folder, named as the host names backups.
struct BackupInfo {
  std::string name;
  BackupStamp stamp;
  std::uint64_t size = 0;  // bytes on the disk
  BackupHeader header;
  std::int64_t modified = 0;  // when last written, in nanoseconds since 1970
  bool operator==(const BackupInfo&) const = default;
};

struct OpenBackup {
  File file;
  BackupStamp stamp;
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // nanoseconds since 1970
};

// Opens the backup `name` in `folder` for reading: a name the host gives
// its backups, of a plain file there (no link, no folder).
std::variant<OpenBackup, std::string> open_backup_file(const Folder& folder, std::string_view name);

// The full check of the backup `name` in `folder`, or why it is not good.
std::variant<BackupInfo, std::string> check_backup_file(const Folder& folder,
                                                        std::string_view name);
std::variant<BackupInfo, std::string> check_backup_file(const std::filesystem::path& folder,
                                                        std::string_view name);

}  // namespace varnello
