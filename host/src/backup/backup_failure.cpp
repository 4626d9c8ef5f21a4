/*
 * Sorts system errors into the failure kinds, words the clauses a person reads about the folder,
 * and translates the kinds to and from the words kept on disk. folder_failure phrases a missing
 * folder and a non-folder itself and leaves the rest to failure_kind.
 */
#include "backup/backup_failure.hpp"

#include <array>
#include <cerrno>
#include <utility>

#include "file_system.hpp"

namespace varnello {

namespace {

// Both lookups below use this table, so a kind written as its word reads back as the same kind.
// Changing a word makes records kept with the old one read as other.
constexpr std::array<std::pair<FailureKind, std::string_view>, 4> kind_words{{
    {FailureKind::folder_missing, "folder-missing"},
    {FailureKind::disk_full, "disk-full"},
    {FailureKind::not_allowed, "not-allowed"},
    {FailureKind::other, "other"},
}};

}  // namespace

FailureKind failure_kind(std::error_code error) {
  // errno values, as POSIX reports them and the Windows file module maps
  // Windows' own errors
  const auto condition = error.default_error_condition();
  // An error with no portable equivalent keeps its own category, where its number could equal an
  // errno value by chance, so it must not reach the switch.
  if (condition.category() != std::generic_category()) return FailureKind::other;
  switch (condition.value()) {
    case ENOENT: return FailureKind::folder_missing;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return FailureKind::disk_full;
    case EACCES:
    case EPERM:
    case EROFS: return FailureKind::not_allowed;
    default: return FailureKind::other;
  }
}

BackupFailure folder_failure(const std::filesystem::path& folder, std::error_code error) {
  const auto named = "the backup folder " + utf8_path(folder);
  if (error == std::errc::no_such_file_or_directory)
    return {FailureKind::folder_missing, named + " is not there"};
  if (error == std::errc::not_a_directory) return {FailureKind::other, named + " is not a folder"};
  return {failure_kind(error), named + " cannot be opened (" + error.message() + ")"};
}

std::string_view failure_kind_word(FailureKind kind) {
  for (const auto& [each, word] : kind_words)
    if (each == kind) return word;
  return "other";
}

FailureKind failure_kind_from_word(std::string_view word) {
  for (const auto& [kind, each] : kind_words)
    if (each == word) return kind;
  return FailureKind::other;
}

}  // namespace varnello
