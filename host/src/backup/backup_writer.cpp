/*
 * Turns the pieces of one backup into a gzip file. begin() makes a temporary file in the folder
 * and starts the compressor, append() feeds text through deflate_input(), and finish() drains the
 * compressor, syncs, renames and checks the result. They share one State, whose `failure`,
 * `finished` and `deflating` decide what a later call may still do. Compressor, write and naming
 * errors go through fail(), which drops the temporary file and keeps the reason.
 */
#include "backup/backup_writer.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace varnello {

namespace {

// More backups than this in one second is no real use; it is a loop.
constexpr unsigned max_copies = 999;

}  // namespace

struct BackupWriter::State {
  State(Folder place, TempFile temp, LocalTime time, WriteCall write)
      : folder(utf8_path(place.path())),
        place(std::move(place)),
        file(std::move(temp.file)),
        temp_name(std::move(temp.name)),
        time(time),
        write(std::move(write)) {}
  // zlib's internal state points back at its z_stream, so the stream must stay at one address
  // while deflating. BackupWriter holds the State by pointer and can therefore still be moved.
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() {
    if (deflating) deflateEnd(&stream);
  }

  // Gives up: the temporary file goes, and `failure` is kept for later calls.
  BackupFailure fail(BackupFailure why) {
    discard();
    failure = std::move(why);
    return *failure;
  }
  BackupFailure fail_writing(std::error_code error) {
    return fail({failure_kind(error),
                 "the backup could not be written to " + folder + " (" + error.message() + ")"});
  }

  // Can run more than once: the emptied `temp_name` and the lowered `deflating` keep a second run
  // from removing a file or ending the stream again. Once finish() has renamed the file,
  // `temp_name` is empty and the named backup is left alone.
  void discard() {
    file.close();
    if (!temp_name.empty()) place.remove(temp_name);
    temp_name.clear();
    if (deflating) deflateEnd(&stream);
    deflating = false;
  }

  // Runs the compressor over the input it holds, writing out each full
  // buffer; `flush` is Z_NO_FLUSH, or Z_FINISH at the end.
  std::optional<BackupFailure> deflate_input(int flush) {
    for (;;) {
      stream.next_out = output.data();
      stream.avail_out = static_cast<uInt>(output.size());
      const int result = deflate(&stream, flush);
      if (result == Z_STREAM_ERROR)
        return fail({FailureKind::other, "the backup's compressor failed"});
      const std::size_t produced = output.size() - stream.avail_out;
      if (produced > 0) {
        const std::string_view bytes(reinterpret_cast<const char*>(output.data()), produced);
        if (const auto error = write_all(file.get(), bytes, write)) return fail_writing(error);
      }
      // With Z_FINISH, only Z_STREAM_END means that the gzip trailer is out. Otherwise the loop
      // ends when the input is used up and the buffer has room left: had all 65536 bytes been
      // filled, more output could still be waiting. That extra round may give Z_BUF_ERROR and no
      // bytes, which is not a failure.
      if (flush == Z_FINISH ? result == Z_STREAM_END
                            : stream.avail_in == 0 && stream.avail_out != 0)
        return std::nullopt;
    }
  }

  std::string folder;  // as messages name it
  Folder place;
  File file;
  std::string temp_name;  // empty once the file is gone or in place
  LocalTime time;
  WriteCall write;
  z_stream stream{};
  bool deflating = false;
  bool finished = false;
  std::optional<BackupFailure> failure;
  std::array<Bytef, 65536> output{};
};

BackupWriter::BackupWriter(std::unique_ptr<State> state) : state_(std::move(state)) {}
BackupWriter::BackupWriter(BackupWriter&&) noexcept = default;
BackupWriter& BackupWriter::operator=(BackupWriter&&) noexcept = default;
BackupWriter::~BackupWriter() {
  if (state_) abort();
}

std::variant<BackupWriter, BackupFailure> BackupWriter::begin(const std::filesystem::path& folder,
                                                              LocalTime time, WriteCall write) {
  auto opened = Folder::open(folder);
  if (auto* error = std::get_if<std::error_code>(&opened)) return folder_failure(folder, *error);
  auto& place = std::get<Folder>(opened);
  auto created = place.create_temp_file(temp_prefix, temp_suffix);
  if (auto* error = std::get_if<std::error_code>(&created))
    return BackupFailure{failure_kind(*error), "the backup folder " + utf8_path(folder) +
                                                   " cannot be written to (" + error->message() +
                                                   ")"};
  auto state = std::make_unique<State>(std::move(place), std::move(std::get<TempFile>(created)),
                                       time, std::move(write));
  // 15 + 16: a gzip wrapper around the deflate stream.
  if (deflateInit2(&state->stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8,
                   Z_DEFAULT_STRATEGY) != Z_OK)
    return state->fail({FailureKind::other, "there is not enough memory to compress the backup"});
  state->deflating = true;
  return BackupWriter(std::move(state));
}

std::optional<BackupFailure> BackupWriter::append(std::string_view text) {
  auto& s = *state_;
  // Comes before the check below because fail() also lowers `deflating`; the other way round,
  // later calls would lose the real reason.
  if (s.failure) return s.failure;
  if (s.finished || !s.deflating)
    return BackupFailure{FailureKind::other, "this backup is no longer being written"};
  while (!text.empty()) {
    // `avail_in` is a uInt, so a longer text goes in slices of at most 1 GiB: 2.5 GiB takes three
    // rounds. deflate_input() succeeds only with the slice used up, so no input is left pending in
    // the caller's text.
    const auto piece = text.substr(0, std::size_t{1} << 30);  // what zlib takes at once
    text.remove_prefix(piece.size());
    s.stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
    s.stream.avail_in = static_cast<uInt>(piece.size());
    if (auto failure = s.deflate_input(Z_NO_FLUSH)) return failure;
  }
  return std::nullopt;
}

std::variant<BackupInfo, BackupFailure> BackupWriter::finish() {
  auto& s = *state_;
  if (s.failure) return *s.failure;
  if (s.finished || !s.deflating)
    return BackupFailure{FailureKind::other, "this backup is no longer being written"};
  s.finished = true;
  s.stream.next_in = nullptr;
  s.stream.avail_in = 0;
  if (auto failure = s.deflate_input(Z_FINISH)) return *failure;
  deflateEnd(&s.stream);
  s.deflating = false;
  // The contents must reach the disk before the file gets its final name, or a crash could leave a
  // good name on an incomplete file.
  if (const auto error = s.file.sync_and_close()) return s.fail_writing(error);

  // The first free name of its second; never over another backup.
  std::string name;
  // Copy 1 is tried first; file_exists moves on to copy 2, and so on up to 999. Trying the rename
  // itself, instead of looking first, leaves no gap in which another backup could take the name.
  for (unsigned copy = 1;; ++copy) {
    if (copy > max_copies)
      return s.fail(
          {FailureKind::other, "there are too many backups made in one second in " + s.folder});
    name = backup_file_name({s.time, copy});
    const auto error = s.place.rename_without_replacing(s.temp_name, name);
    if (!error) break;
    if (error != std::errc::file_exists)
      return s.fail({failure_kind(error), "the backup could not be named in " + s.folder + " (" +
                                              error.message() + ")"});
  }
  // The file now stands under `name`, where discard() no longer reaches it, so the failures below
  // remove it themselves.
  s.temp_name.clear();
  if (const auto error = s.place.sync()) {
    s.place.remove(name);
    return s.fail_writing(error);
  }

  auto checked = check_backup_file(s.place, name);
  if (auto* problem = std::get_if<std::string>(&checked)) {
    // Not a good backup: it must not stand among the good ones.
    s.place.remove(name);
    return s.fail({FailureKind::other,
                   "the backup written to " + s.folder + " could not be read back: " + *problem});
  }
  return std::get<BackupInfo>(std::move(checked));
}

void BackupWriter::abort() {
  if (!state_) return;
  state_->discard();
  state_->finished = true;
}

std::size_t clear_leftovers(const std::filesystem::path& folder) {
  auto opened = Folder::open(folder);
  if (!std::holds_alternative<Folder>(opened)) return 0;
  const auto& place = std::get<Folder>(opened);
  auto entries = place.list();
  if (!std::holds_alternative<std::vector<FolderEntry>>(entries)) return 0;
  // Counts only the files whose removal succeeded; a folder that cannot be opened or listed gives
  // 0, not an error.
  std::size_t removed = 0;
  for (const auto& entry : std::get<std::vector<FolderEntry>>(entries))
    if (entry.kind == EntryKind::file && is_temp_backup_name(entry.name) &&
        !place.remove(entry.name))
      ++removed;
  return removed;
}

}  // namespace varnello
