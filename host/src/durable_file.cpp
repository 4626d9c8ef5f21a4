/*
 * Wraps POSIX file calls so that a file's contents are replaced in one step and failures come back
 * as std::error_code values instead of exceptions. The main path opens the folder, creates a
 * uniquely named temporary file in it, writes and flushes that file, renames it over the target
 * and then flushes the folder. Names are resolved against the open folder descriptor, so both ends
 * of a rename lie in the same folder. Errors travel through errno, which has to be read before
 * another system call can overwrite it.
 */
#include "durable_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <random>

namespace varnello {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    // The descriptor held so far is closed first, and its close error is dropped; call close()
    // beforehand where that result matters.
    close();
    fd_ = other.release();
  }
  return *this;
}

UniqueFd::~UniqueFd() { close(); }

int UniqueFd::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

std::error_code UniqueFd::close() {
  // Closing an empty handle succeeds, so a second close, or the destructor after an explicit one,
  // does nothing.
  if (fd_ < 0) return {};
  // Linux frees the descriptor even when close fails, so it is never retried.
  const int result = ::close(release());
  return result == 0 || errno == EINTR ? std::error_code() : last_error();
}

std::error_code last_error() { return {errno, std::generic_category()}; }

WriteCall system_write() {
  return [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); };
}

std::error_code write_all(int fd, std::string_view data, const WriteCall& write) {
  // Each pass drops what was taken: if 10 bytes are offered and 4 accepted, the next call offers
  // the remaining 6. Empty data succeeds without a call.
  while (!data.empty()) {
    const ssize_t written = write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return last_error();
    }
    // A write that takes nothing would loop for ever; the disk is full.
    if (written == 0) return std::make_error_code(std::errc::no_space_on_device);
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

std::variant<UniqueFd, std::error_code> open_folder(const std::filesystem::path& folder) {
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd) return last_error();
  return fd;
}

namespace {

std::string random_letters() {
  constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789";
  // One generator per thread, seeded once, so threads need no lock.
  static thread_local std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
  std::string text(10, ' ');
  for (auto& c : text) c = letters[pick(generator)];
  return text;
}

}  // namespace

std::variant<TempFile, std::error_code> create_temp_file(int folder_fd, std::string_view prefix,
                                                         std::string_view suffix) {
  constexpr int attempts = 100;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    std::string name(prefix);
    name += random_letters();
    name += suffix;
    // O_EXCL makes the check and the creation one step: a name already taken, even by a symbolic
    // link, fails with EEXIST and leads to another random name. Any other error ends the loop at
    // once.
    UniqueFd fd(::openat(folder_fd, name.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (fd) return TempFile{std::move(fd), std::move(name)};
    if (errno != EEXIST) return last_error();
  }
  return std::make_error_code(std::errc::file_exists);
}

std::error_code sync_and_close(UniqueFd& fd) {
  if (::fsync(fd.get()) != 0) {
    // Saved before the close, which may change errno; the flush error is the one reported.
    const auto error = last_error();
    fd.close();
    return error;
  }
  return fd.close();
}

std::error_code sync_folder(int folder_fd) {
  // Some file systems cannot flush a folder by itself; their renames are
  // as safe as they can be made.
  if (::fsync(folder_fd) != 0 && errno != EINVAL && errno != ENOTSUP) return last_error();
  return {};
}

std::error_code rename_without_replacing(int folder_fd, const std::string& from,
                                         const std::string& to) {
  if (::renameat2(folder_fd, from.c_str(), folder_fd, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  // These codes mean that the flag is not supported here. Others, EEXIST among them, are final.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return last_error();
  // A file system without the flag: look first. Only this program names
  // files there, so nothing slips in between.
  struct stat existing {};
  // Without following links, a dangling symbolic link also counts as an existing file.
  if (::fstatat(folder_fd, to.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0)
    return std::make_error_code(std::errc::file_exists);
  if (::renameat(folder_fd, from.c_str(), folder_fd, to.c_str()) != 0) return last_error();
  return {};
}

std::error_code replace_file_atomically(const std::filesystem::path& folder, std::string_view name,
                                        std::string_view contents) {
  auto opened = open_folder(folder);
  if (auto* error = std::get_if<std::error_code>(&opened)) return *error;
  const auto& folder_fd = std::get<UniqueFd>(opened);
  auto created = create_temp_file(folder_fd.get(), "." + std::string(name) + ".", ".partial");
  if (auto* error = std::get_if<std::error_code>(&created)) return *error;
  auto& temp = std::get<TempFile>(created);

  auto error = write_all(temp.fd.get(), contents, system_write());
  // The flush must come before the rename; otherwise a power cut could leave the final name
  // pointing at incomplete data.
  if (!error) error = sync_and_close(temp.fd);
  if (!error && ::renameat(folder_fd.get(), temp.name.c_str(), folder_fd.get(),
                           std::string(name).c_str()) != 0)
    error = last_error();
  if (error) {
    // Does nothing if sync_and_close already closed the file; after a failed write it is still
    // open.
    temp.fd.close();
    ::unlinkat(folder_fd.get(), temp.name.c_str(), 0);
    return error;
  }
  // The new file is already in place here, so an error means only that the rename may not survive
  // a power cut.
  return sync_folder(folder_fd.get());
}

std::variant<std::string, std::error_code> read_whole_file(const std::filesystem::path& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return last_error();
  std::string contents;
  std::array<char, 65536> buffer{};
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return last_error();
    }
    // Only a read of zero bytes marks the end; a short read just continues. A file of 100000 bytes
    // may arrive as 65536, then 34464, then 0.
    if (got == 0) return contents;
    contents.append(buffer.data(), static_cast<std::size_t>(got));
  }
}

}  // namespace varnello
