// Why a backup could not be made, in a sentence for the shopkeeper, and of
// which kind, so the Home screen can say what to do about it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace varnello {

enum class FailureKind {
  folder_missing,  // the folder is not there: a drive not plugged in
  disk_full,
  not_allowed,  // the folder cannot be written to
  other,
};

struct BackupFailure {
  FailureKind kind = FailureKind::other;
  // A clause to follow "The last backup failed: ", such as "the backup
  // folder /media/usb is not there".
  std::string reason;
  bool operator==(const BackupFailure&) const = default;
};

// The kind of failure a system error is.
FailureKind failure_kind(std::error_code error);

// Why the backup folder `folder` could not be opened with `error`: "the
// backup folder /media/usb is not there", ...
BackupFailure folder_failure(const std::filesystem::path& folder, std::error_code error);

// "folder-missing", ...: how the status file keeps a kind, and back (other
// for a word it does not know).
std::string_view failure_kind_word(FailureKind kind);
FailureKind failure_kind_from_word(std::string_view word);

}  // namespace varnello
