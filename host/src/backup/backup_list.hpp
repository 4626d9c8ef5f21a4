// The backups in the backup folder, and which of them to keep as they age.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "backup/backup_failure.hpp"
#include "backup/backup_file.hpp"
#include "backup/backup_names.hpp"

namespace varnello {

struct ListedBackup {
  BackupInfo info;       // its header empty when the file is no good backup
  std::string problem;   // why not, as "it is cut short"; empty for a good one
  bool checked = false;  // read through to its end, every record counted
  // Good only once read back whole: a header can be whole in a file cut short.
  bool good() const { return checked && problem.empty(); }
  bool operator==(const ListedBackup&) const = default;
};

// The files in `folder` named as the host names backups, newest first, each
// with what its header says (read from the file's beginning only, so none
// is checked yet) or why it cannot be read. Other files, temporary ones
// among them, are left out.
std::variant<std::vector<ListedBackup>, BackupFailure> list_backups(
    const std::filesystem::path& folder);

// Which backups go as they age, by the local calendar at `now`: every backup
// of the last 7 days stays; then the newest of each day for 30 days; then
// the newest of each month for 12 months. The newest of all always stays.
// The positions in `stamps` of those to delete, in no order.
std::vector<std::size_t> backups_to_delete(const std::vector<BackupStamp>& stamps, LocalTime now);

struct PruneReport {
  std::vector<std::string> deleted;   // names
  std::vector<std::string> failures;  // sentences
};

// Deletes the good backups of `listed`, the listing of `folder`, that the
// rule above lets go. Files that are no good backups, or not known to be,
// are left for the shopkeeper to look at. Run only after a new backup was
// written and read back good.
PruneReport prune_backups(const std::filesystem::path& folder,
                          const std::vector<ListedBackup>& listed, LocalTime now);

}  // namespace varnello
