// Writing files that survive a crash or a power cut: a file is written under a
// hidden temporary name beside its final place, flushed to the disk, and only
// then renamed into place, so a reader finds either the old file or the whole
// new one. The backups and the settings file are written this way.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

namespace varnello {

// An open file descriptor, closed when it goes.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd();

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int release();
  // Closes now and says whether the close failed (some file systems report
  // a failed write only here).
  std::error_code close();

 private:
  int fd_ = -1;
};

// The error of the last failed system call.
std::error_code last_error();

// The system's write(2); tests put in one that fails part-way.
using WriteCall = std::function<ssize_t(int fd, const void* data, std::size_t size)>;
WriteCall system_write();

// Writes all of `data`, through short writes and interrupted calls.
std::error_code write_all(int fd, std::string_view data, const WriteCall& write);

// Opens a folder to create, rename and flush files in it.
std::variant<UniqueFd, std::error_code> open_folder(const std::filesystem::path& folder);

struct TempFile {
  UniqueFd fd;
  std::string name;  // in its folder
};

// Creates a new, empty file, readable only by its owner, in the folder
// `folder_fd`, named `prefix`, some random letters, then `suffix`; never
// one that exists.
std::variant<TempFile, std::error_code> create_temp_file(int folder_fd, std::string_view prefix,
                                                         std::string_view suffix);

// Flushes the file to the disk and closes it.
std::error_code sync_and_close(UniqueFd& fd);

// Flushes the folder's entries (a rename in it) to the disk.
std::error_code sync_folder(int folder_fd);

// Renames `from` to `to` in the folder, failing with EEXIST rather than
// replacing a file already called `to`.
std::error_code rename_without_replacing(int folder_fd, const std::string& from,
                                         const std::string& to);

// Puts `contents` into `folder`/`name` in one step: a reader finds the old
// file or the new one, never a part.
std::error_code replace_file_atomically(const std::filesystem::path& folder, std::string_view name,
                                        std::string_view contents);

// The whole content of a file, or why it cannot be read.
std::variant<std::string, std::error_code> read_whole_file(const std::filesystem::path& path);

}  // namespace varnello
