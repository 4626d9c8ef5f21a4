/*
 * Carries out the page's backup requests and answers each with JSON or with a refusal in plain
 * sentences. state() lists the current folder and fills listed_, the only names open() accepts.
 * Writing goes through begin(), append() and finish() or abort(), reading through open(), read()
 * and close(), each session known by its handle. Reading a backup through is slow work, so the
 * verdicts are kept in checked_ and shared by listing, opening and finishing. The outcome of an
 * attempt goes through record(), from which state() later draws its warning.
 */
#include "backup/backup_desk.hpp"

#include <cstdio>
#include <set>

#include "file_system.hpp"

namespace varnello {

namespace {

using nlohmann::json;

json counts_json(const StoreCounts& counts) {
  return {
      {"Stocks", counts.stocks}, {"Customers", counts.customers}, {"Invoices", counts.invoices}};
}

// A backup as the page lists it.
json listed_json(const ListedBackup& backup) {
  // An empty problem becomes null. For a backup not yet checked, null only means that no fault has
  // been looked for, so the page must read it together with "checked".
  const auto& info = backup.info;
  return {{"name", info.name},
          {"made", iso_local_time(info.stamp.time)},
          {"size", info.size},
          {"counts", counts_json(info.header.counts)},
          {"good", backup.good()},
          {"checked", backup.checked},
          {"problem", backup.problem.empty() ? json(nullptr) : json(backup.problem)}};
}

// Null when no attempt is known. Otherwise either the name or the reason is filled in, depending
// on "ok".
json attempt_json(const std::optional<BackupAttempt>& attempt) {
  if (!attempt) return nullptr;
  return {{"time", iso_local_time(attempt->time)},
          {"ok", attempt->ok},
          {"name", attempt->ok ? json(attempt->name) : json(nullptr)},
          {"reason", attempt->ok ? json(nullptr) : json(attempt->failure.reason)}};
}

bool is_missing(const BackupFailure& failure) {
  return failure.kind == FailureKind::folder_missing;
}

}  // namespace

// The word fills the sentence: "written" with handle 7 gives "There is no backup being written
// with the number 7."
Refusal no_backup_session(std::string_view what, std::uint64_t handle) {
  return {"There is no backup being " + std::string(what) + " with the number " +
          std::to_string(handle) + "."};
}

BackupDesk::BackupDesk(const UserFolders& folders, SettingsKeeper& settings, Clock clock,
                       WriteCall write, std::chrono::milliseconds check_time)
    : settings_(settings),
      clock_(std::move(clock)),
      write_(std::move(write)),
      check_time_(check_time),
      chosen_(settings.backup_folder()),
      checked_(settings.folder()) {
  // Only full paths: a folder the desktop did not name is never guessed
  // relative to wherever the program was started.
  if (path_from_utf8(folders.data).is_absolute())
    records_folder_ = path_from_utf8(folders.data) / path_from_utf8(config::identifier);
  // Without a full home path the default stays empty, and folder() is then empty too unless the
  // user has chosen one.
  if (path_from_utf8(folders.home).is_absolute())
    default_folder_ = default_backup_folder(folders.documents, folders.home);
  // The last attempt of an earlier run is taken up again, so a failure is still known after a
  // restart.
  if (!settings_.folder().empty()) last_ = load_backup_status(settings_.folder());
  // Done here because this desk has no backup of its own in progress yet.
  if (const auto current = folder(); !current.empty()) clear_leftovers(current);
}

// May be empty, when nothing is chosen and no default is known; callers have to allow for that.
std::filesystem::path BackupDesk::folder() const { return chosen_.value_or(default_folder_); }

// The attempt is kept in memory first, so state() shows it even if it cannot be saved.
void BackupDesk::record(const BackupAttempt& attempt) {
  last_ = attempt;
  if (settings_.folder().empty()) return;
  // The backup stands or fails by itself; a record that could not be kept
  // only means the Home screen learns less.
  if (const auto problem = save_backup_status(settings_.folder(), attempt))
    std::fprintf(stderr, "varnello: %s\n", problem->c_str());
}

// Fills in the verdict on each backup as far as the time allows. What is left over keeps checked
// at false and waits for a later listing or for open(). Returns the failure unchanged if the
// folder cannot be listed.
std::variant<std::vector<ListedBackup>, BackupFailure> BackupDesk::list_checked(
    const std::filesystem::path& folder) {
  auto listing = list_backups(folder);
  auto* backups = std::get_if<std::vector<ListedBackup>>(&listing);
  if (!backups) return listing;
  const auto until = std::chrono::steady_clock::now() + check_time_;
  bool none_read = true;
  std::set<std::string> names;
  for (auto& backup : *backups) {  // newest first
    names.insert(backup.info.name);
    if (!backup.problem.empty()) {
      backup.checked = true;  // not even its header reads: no need to read on
    } else if (auto found = checked_.found(folder, backup.info)) {
      // An empty verdict counts as well: it means the file was read through and found good.
      backup.problem = std::move(*found);
      backup.checked = true;
    } else if (std::exchange(none_read, false) || std::chrono::steady_clock::now() < until) {
      check(folder, backup);
    }
  }
  // The set holds every name in the listing, damaged and unchecked ones included, so verdicts are
  // given up only for files that are gone.
  checked_.keep_only(folder, names);
  save_checked();
  return listing;
}

// Reads the whole file and puts the result into both the entry and checked_. If the file is bad,
// the entry keeps the details from the listing. Saving is left to the caller, so that a listing
// with many checks saves once.
void BackupDesk::check(const std::filesystem::path& folder, ListedBackup& backup) {
  auto read = check_backup_file(folder, backup.info.name);
  if (auto* whole = std::get_if<BackupInfo>(&read)) {
    backup.info = std::move(*whole);
    backup.problem.clear();
  } else {
    backup.problem = std::get<std::string>(std::move(read));
  }
  backup.checked = true;
  checked_.note(folder, backup.info, backup.problem);
}

void BackupDesk::save_checked() {
  // Only a cost: what is not kept is read through again after a start.
  if (const auto problem = checked_.save())
    std::fprintf(stderr, "varnello: %s\n", problem->c_str());
}

// No value means that begin() may go on. A default folder that already exists is no error.
std::optional<BackupFailure> BackupDesk::make_default_folder() const {
  if (chosen_) return std::nullopt;  // the user's own: never made
  if (default_folder_.empty())
    return BackupFailure{FailureKind::other, "no backup folder is known"};
  std::error_code error;
  std::filesystem::create_directories(default_folder_, error);
  if (error)
    return BackupFailure{failure_kind(error), "the backup folder " + utf8_path(default_folder_) +
                                                  " could not be made (" + error.message() + ")"};
  return std::nullopt;
}

// Replaces listed_ as a whole, so a name the page may open is one from the latest listing or from
// a backup finished since.
json BackupDesk::state() {
  const auto current = folder();
  const bool is_default = !chosen_;
  std::vector<ListedBackup> backups;
  std::optional<BackupFailure> unreadable;
  if (current.empty()) {
    unreadable = BackupFailure{FailureKind::other, "no backup folder is known"};
  } else {
    auto listing = list_checked(current);
    if (auto* listed = std::get_if<std::vector<ListedBackup>>(&listing))
      backups = std::move(*listed);
    else if (!is_default || !is_missing(std::get<BackupFailure>(listing)))
      unreadable = std::get<BackupFailure>(listing);  // the default one comes with the first backup
  }

  listed_.clear();
  auto list = json::array();
  for (const auto& backup : backups) {
    list.push_back(listed_json(backup));
    // The copy keeps its checked flag and problem, from which open() sees whether the file must
    // still be read.
    listed_.emplace(backup.info.name, backup);
  }
  const auto now = clock_();
  auto warning = backup_warning(last_, backups, now);
  // An unreadable folder replaces the warning only if the last attempt did not fail; after a
  // failed one, the warning about that attempt stays.
  if (unreadable && (!last_ || last_->ok))
    warning = as_sentence(unreadable->reason) + " " + std::string(backup_advice(unreadable->kind));
  return {
      {"folder", utf8_path(current)},
      {"folderIsDefault", is_default},
      {"recordsFolder", records_folder_.empty() ? json(nullptr) : json(utf8_path(records_folder_))},
      {"backups", std::move(list)},
      {"last", attempt_json(last_)},
      {"warning", warning ? json(*warning) : json(nullptr)}};
}

CommandOutcome BackupDesk::begin() {
  // At the limit the oldest session gives way, so sessions the page never ended cannot block new
  // backups. Its handle is refused from then on.
  if (writers_.size() >= most_open_sessions) writers_.remove(writers_.oldest());
  const auto now = clock_();
  const auto current = folder();
  auto failure = make_default_folder();
  if (!failure) {
    auto started = BackupWriter::begin(current, now, write_);
    // The folder is stored with the writer because the user may choose another one before the
    // backup is finished.
    if (auto* writer = std::get_if<BackupWriter>(&started))
      return Answer{{{"handle", writers_.add(Writing{std::move(*writer), current})}}};
    failure = std::get<BackupFailure>(std::move(started));
  }
  // Both ways of failing, making the folder and starting the writer, meet here with failure set.
  record({now, false, "", *failure});
  return Refusal{as_sentence(failure->reason)};
}

// Returns no value when the text was taken, otherwise the sentence to show. A failure does not end
// the session, which stays until it is finished, aborted or pushed out by newer ones.
std::optional<std::string> BackupDesk::append(Handle handle, std::string_view text) {
  auto* writing = writers_.find(handle);
  if (!writing) return no_backup_session("written", handle).text;
  const auto failure = writing->writer.append(text);
  if (!failure) return std::nullopt;
  // Only the session's first failure is recorded here, so later pieces that fail too do not write
  // the record again.
  if (!std::exchange(writing->failure_recorded, true)) record({clock_(), false, "", *failure});
  return as_sentence(failure->reason);
}

CommandOutcome BackupDesk::finish(Handle handle) {
  auto* writing = writers_.find(handle);
  if (!writing) return no_backup_session("written", handle);
  auto finished = writing->writer.finish();
  // The folder is moved out first because remove() destroys the entry that writing points to. The
  // session ends here whether or not the backup succeeded.
  const auto written_in = std::move(writing->folder);
  writers_.remove(handle);
  const auto now = clock_();
  if (auto* failure = std::get_if<BackupFailure>(&finished)) {
    record({now, false, "", *failure});
    return Refusal{as_sentence(failure->reason)};
  }
  // read back whole as it was written
  ListedBackup backup{std::get<BackupInfo>(std::move(finished)), "", true};
  // Noted before the listing below, which then finds the verdict and need not read the new file
  // again.
  checked_.note(written_in, backup.info, "");
  // Only now that the new backup read back good may older ones go, of
  // those known to be good.
  auto listing = list_checked(written_in);
  PruneReport pruned;
  if (const auto* listed = std::get_if<std::vector<ListedBackup>>(&listing))
    pruned = prune_backups(written_in, *listed, now);
  else
    pruned.failures.push_back(std::get<BackupFailure>(listing).reason);
  // The new backup is already whole, so trouble with the old ones is only printed and the answer
  // stays a success.
  for (const auto& problem : pruned.failures)
    std::fprintf(stderr, "varnello: %s\n", problem.c_str());
  for (const auto& name : pruned.deleted) listed_.erase(name);
  record({now, true, backup.info.name, {}});
  // open() looks for files in the current folder, so a backup written in the former one must not
  // join the list. One that does can be opened without listing again.
  if (written_in == folder()) listed_.emplace(backup.info.name, backup);
  return Answer{listed_json(backup)};
}

// Giving up is not recorded as an attempt, so the last outcome stands.
CommandOutcome BackupDesk::abort(Handle handle) {
  if (!writers_.remove(handle)) return no_backup_session("written", handle);
  return Answer{nullptr};
}

// Takes names only from listed_. Room for the session is made before the name is looked up, so
// even a refused call can end the oldest reader.
CommandOutcome BackupDesk::open(std::string_view name) {
  if (readers_.size() >= most_open_sessions) readers_.remove(readers_.oldest());
  const auto listed = listed_.find(std::string(name));
  if (listed == listed_.end())
    return Refusal{"There is no backup named \"" + std::string(name) +
                   "\" in the list of backups; list them again."};
  auto& backup = listed->second;
  // Catches up on a backup that the time limit left unread. The entry is changed in place, so
  // opening it again does not repeat the check.
  if (!backup.checked) {
    check(folder(), backup);
    save_checked();
  }
  if (!backup.good())
    return Refusal{"The backup " + backup.info.name + " cannot be restored: " + backup.problem +
                   "."};
  auto opened = BackupReader::open(folder(), backup.info.name);
  if (auto* problem = std::get_if<std::string>(&opened))
    return Refusal{"The backup " + backup.info.name + " cannot be read: " + *problem + "."};
  const auto handle = readers_.add(std::get<BackupReader>(std::move(opened)));
  return Answer{{{"handle", handle}, {"counts", counts_json(backup.info.header.counts)}}};
}

// Reaching the end or a fault does not close the session; the page does that with close().
CommandOutcome BackupDesk::read(Handle handle) {
  auto* reader = readers_.find(handle);
  if (!reader) return no_backup_session("read", handle);
  auto piece = reader->next(backup_read_piece);
  if (auto* problem = std::get_if<std::string>(&piece))
    return Refusal{"The backup cannot be read any further: " + *problem + "."};
  auto& text = std::get<TextPiece>(piece);
  return Answer{{{"text", std::move(text.text)}, {"done", text.done}}};
}

CommandOutcome BackupDesk::close(Handle handle) {
  if (!readers_.remove(handle)) return no_backup_session("read", handle);
  return Answer{nullptr};
}

// No value means going back to the default folder, which needs no test here because begin() makes
// it. Backups already being written stay in the folder they began in.
CommandOutcome BackupDesk::use_folder(const std::optional<std::filesystem::path>& chosen) {
  if (chosen) {
    std::error_code error;
    if (!chosen->is_absolute() || !std::filesystem::is_directory(*chosen, error))
      return Refusal{"The chosen folder " + utf8_path(*chosen) + " is no folder on this computer."};
    if (!can_write_in(*chosen))
      return Refusal{"The folder " + utf8_path(*chosen) +
                     " cannot be written to; choose another one."};
  }
  // Saved before chosen_ changes, so a failed save leaves the desk on the folder it had.
  if (auto problem = settings_.keep_backup_folder(chosen)) return Refusal{*problem};
  chosen_ = chosen;
  listed_.clear();  // names in another folder
  return Answer{{{"folder", utf8_path(folder())}}};
}

}  // namespace varnello
