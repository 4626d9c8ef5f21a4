// The file work on POSIX (Linux): descriptors, and every name taken relative
// to its folder's descriptor, so a folder renamed meanwhile is still the
// one written to.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_system.hpp"

namespace varnello {

namespace {

// Must run before any other call that may change errno, clean-up included.
std::error_code last_error() { return {errno, std::generic_category()}; }

}  // namespace

std::filesystem::path path_from_utf8(std::string_view text) { return std::filesystem::path(text); }
std::string utf8_path(const std::filesystem::path& path) { return path.string(); }

// Also what a failed open or openat returns, so its result can go straight into a File and be
// tested there.
NativeFile File::closed_file() { return -1; }

// 0 is a valid descriptor, so only negative values count as closed.
File::operator bool() const { return native_ >= 0; }

bool can_write_in(const std::filesystem::path& folder) {
  // Making a file in a folder takes both the right to write to it and the right to search it
  // (X_OK).
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::variant<File, std::error_code> File::open_for_reading(const std::filesystem::path& path) {
  // O_CLOEXEC keeps the descriptor from passing to a program this process starts.
  File file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file) return last_error();
  return file;
}

std::variant<std::size_t, std::error_code> File::read(char* out, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(native_, out, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    // A signal that arrives before any byte was read is no error; the read is simply made again.
    if (errno != EINTR) return last_error();
  }
}

std::error_code File::close() {
  // Closing a closed File succeeds, so the destructor can call this after an earlier close or
  // release.
  if (native_ < 0) return {};
  // Linux frees the descriptor even when close fails, so it is never retried.
  const int result = ::close(release());
  // release() has already marked the File closed, whatever the result. EINTR counts as success
  // because the descriptor is gone by then.
  return result == 0 || errno == EINTR ? std::error_code() : last_error();
}

std::error_code File::sync_and_close() {
  if (::fsync(native_) != 0) {
    // Saved first, because close may overwrite errno. The flush error is the one reported, and the
    // descriptor is closed either way.
    const auto error = last_error();
    close();
    return error;
  }
  return close();
}

WriteCall system_write() {
  return [](NativeFile file, std::string_view data) -> WriteResult {
    const ssize_t written = ::write(file, data.data(), data.size());
    // EINTR is passed on as an error here, not retried: write_all recognises it as
    // errc::interrupted and repeats the call.
    if (written < 0) return {0, last_error()};
    return {static_cast<std::size_t>(written), {}};
  };
}

std::variant<Folder, std::error_code> Folder::open(const std::filesystem::path& path) {
  // O_DIRECTORY makes the open fail with ENOTDIR for anything but a folder. Reading is enough, as
  // the descriptor only serves as the base of the calls by name and for fsync.
  File fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd) return last_error();
  return Folder(path, std::move(fd));
}

std::variant<TempFile, std::error_code> Folder::create_temp_file(std::string_view prefix,
                                                                 std::string_view suffix) const {
  constexpr int attempts = 100;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    auto name = temp_file_name(prefix, suffix);
    File file(::openat(handle_.get(), name.c_str(),
                       O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (file) return TempFile{std::move(file), std::move(name)};
    // O_EXCL reports a name already in use, even by a dangling link, as EEXIST. Only that is worth
    // another random name; a full disk or a missing right would not change with it.
    if (errno != EEXIST) return last_error();
  }
  return std::make_error_code(std::errc::file_exists);
}

std::variant<File, std::error_code> Folder::create_new_file(std::string_view name) const {
  // The umask narrows 0666: with a umask of 022 the file gets 0644.
  File file(::openat(handle_.get(), std::string(name).c_str(),
                     O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!file) return last_error();
  return file;
}

std::error_code Folder::rename_without_replacing(std::string_view from, std::string_view to) const {
  const std::string old_name(from);
  const std::string new_name(to);
  const int fd = handle_.get();
  if (::renameat2(fd, old_name.c_str(), fd, new_name.c_str(), RENAME_NOREPLACE) == 0) return {};
  // These three say that the flag or the call is not supported. Any other error, EEXIST among
  // them, is the final answer.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return last_error();
  // A file system without the flag: look first. Only this program names
  // files there, so nothing slips in between.
  struct stat existing {};
  // The link itself is looked at, so a dangling link called `to` counts as an existing file too.
  if (::fstatat(fd, new_name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0)
    return std::make_error_code(std::errc::file_exists);
  if (::renameat(fd, old_name.c_str(), fd, new_name.c_str()) != 0) return last_error();
  return {};
}

std::error_code Folder::rename_replacing(std::string_view from, std::string_view to) const {
  if (::renameat(handle_.get(), std::string(from).c_str(), handle_.get(),
                 std::string(to).c_str()) != 0)
    return last_error();
  return {};
}

std::error_code Folder::remove(std::string_view name) const {
  // With flags 0 this removes files and links, but not folders.
  if (::unlinkat(handle_.get(), std::string(name).c_str(), 0) != 0) return last_error();
  return {};
}

std::error_code Folder::sync() const {
  // Some file systems cannot flush a folder by itself; their renames are
  // as safe as they can be made.
  if (::fsync(handle_.get()) != 0 && errno != EINVAL && errno != ENOTSUP) return last_error();
  return {};
}

std::variant<ReadableFile, std::error_code> Folder::open_for_reading(std::string_view name) const {
  // O_NOFOLLOW turns a link into ELOOP, the too_many_symbolic_link_levels callers test for.
  // O_NONBLOCK keeps the open from waiting for a writer when the name is a FIFO, which then comes
  // back with `regular` false.
  File file(::openat(handle_.get(), std::string(name).c_str(),
                     O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!file) return last_error();
  struct stat status {};
  // Asked of the open descriptor, not the name, so size and time belong to the very file that will
  // be read, even if the name is given to another one meanwhile.
  if (::fstat(file.get(), &status) != 0) return last_error();
  const bool regular = S_ISREG(status.st_mode);
  return ReadableFile{
      std::move(file), regular, static_cast<std::uint64_t>(status.st_size),
      std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + std::int64_t{status.st_mtim.tv_nsec}};
}

std::variant<std::vector<FolderEntry>, std::error_code> Folder::list() const {
  std::vector<FolderEntry> entries;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(path_, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code ignored;
    // symlink_status does not follow links, so a link to a folder is listed as a link. An entry
    // whose type cannot be read becomes `other` and does not end the listing, since its error is
    // kept apart from `error`.
    const auto type = entry->symlink_status(ignored).type();
    const auto kind = type == std::filesystem::file_type::regular     ? EntryKind::file
                      : type == std::filesystem::file_type::directory ? EntryKind::folder
                      : type == std::filesystem::file_type::symlink   ? EntryKind::link
                                                                      : EntryKind::other;
    entries.push_back({entry->path().filename().string(), kind});
  }
  // A failed open or step ends the loop too, so this check keeps a partial list from passing as a
  // whole one.
  if (error) return error;
  return entries;
}

}  // namespace varnello
