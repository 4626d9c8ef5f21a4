// The platform's file work, in one place: open a folder, create a new file
// in it under a name no other file has, write and flush it, rename it
// without replacing another file, remove it, open a plain file for reading,
// and list a folder. One implementation per platform: POSIX
// (file_system_posix.cpp) and Win32 (file_system_win32.cpp). Paths and names
// are UTF-8 everywhere in the program; only the Win32 calls see UTF-16.
//
// Errors are std::error_code. The usual ones come in the generic category
// on every platform (no_such_file_or_directory, file_exists,
// permission_denied, no_space_on_device, too_many_symbolic_link_levels for
// a link where a file was asked for), so callers test them one way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

namespace varnello {

// The platform's handle of an open file: a descriptor on POSIX, a HANDLE on
// Windows.
#ifdef _WIN32
using NativeFile = void*;
#else
using NativeFile = int;
#endif

// A path from UTF-8 text, and back. std::filesystem reads narrow text in the
// system's code page on Windows, so every path that comes from or goes to
// text (the page, settings files, messages) passes through these.
std::filesystem::path path_from_utf8(std::string_view text);
std::string utf8_path(const std::filesystem::path& path);

// An open file, closed when it goes.
class File {
 public:
  File() = default;
  explicit File(NativeFile native) : native_(native) {}
  File(File&& other) noexcept : native_(other.release()) {}
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  NativeFile get() const { return native_; }
  explicit operator bool() const;
  NativeFile release();

  // Opens the file at `path` for reading, following links.
  static std::variant<File, std::error_code> open_for_reading(const std::filesystem::path& path);

  // Up to `size` bytes into `out`: how many (0 at the end), or the error.
  std::variant<std::size_t, std::error_code> read(char* out, std::size_t size);
  // Closes now and says whether the close failed (some file systems report
  // a failed write only here).
  std::error_code close();
  // Flushes the file's bytes to the disk (fsync, FlushFileBuffers), then closes it.
  std::error_code sync_and_close();

 private:
  NativeFile native_ = closed_file();
  static NativeFile closed_file();
};

// One write of the platform: how much it took, or why it failed
// (interrupted: try again). Tests put in one that fails part-way.
struct WriteResult {
  std::size_t written = 0;
  std::error_code error;
};
using WriteCall = std::function<WriteResult(NativeFile file, std::string_view data)>;
WriteCall system_write();

// Writes all of `data`, through short and interrupted writes.
std::error_code write_all(NativeFile file, std::string_view data, const WriteCall& write);

struct TempFile {
  File file;
  std::string name;  // in its folder
};

// A plain file opened for reading, with what it is.
struct ReadableFile {
  File file;
  bool regular = false;  // a plain file, not a folder or a device
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // when last written, in nanoseconds since 1970
};

enum class EntryKind { file, folder, link, other };

struct FolderEntry {
  std::string name;  // UTF-8
  EntryKind kind = EntryKind::other;
  bool operator==(const FolderEntry&) const = default;
};

// An open folder, to create, rename, open and remove the files in it by name.
class Folder {
 public:
  static std::variant<Folder, std::error_code> open(const std::filesystem::path& path);

  Folder(Folder&&) noexcept;
  Folder& operator=(Folder&&) noexcept;
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  ~Folder();

  const std::filesystem::path& path() const { return path_; }

  // A new, empty file, readable only by its owner, named `prefix`, some
  // random letters, then `suffix`; never one that exists.
  std::variant<TempFile, std::error_code> create_temp_file(std::string_view prefix,
                                                           std::string_view suffix) const;
  // A new, empty file called `name` (readable as the user's files are), or
  // file_exists when there is one.
  std::variant<File, std::error_code> create_new_file(std::string_view name) const;
  // Renames `from` to `to`, failing with file_exists rather than replacing
  // a file already called `to`. On Windows the rename is on the disk when
  // this returns.
  std::error_code rename_without_replacing(std::string_view from, std::string_view to) const;
  // Renames `from` to `to`, replacing `to` in one step when it exists.
  std::error_code rename_replacing(std::string_view from, std::string_view to) const;
  std::error_code remove(std::string_view name) const;
  // Flushes the folder's entries (a rename in it) to the disk where the
  // platform needs that done by itself.
  std::error_code sync() const;
  // Opens `name` for reading, never through a link (too_many_symbolic_link_levels),
  // with its size and when it was last written.
  std::variant<ReadableFile, std::error_code> open_for_reading(std::string_view name) const;
  // The entries, in no particular order, without "." and "..".
  std::variant<std::vector<FolderEntry>, std::error_code> list() const;

 private:
  Folder(std::filesystem::path path, File handle);
  std::filesystem::path path_;
  File handle_;  // keeps the folder open (its descriptor on POSIX)
};

// A name for a new temporary file: `prefix`, ten random letters or digits,
// then `suffix`.
std::string temp_file_name(std::string_view prefix, std::string_view suffix);

// Whether this user may create files in `folder`.
bool can_write_in(const std::filesystem::path& folder);

// Puts `contents` into `folder`/`name` in one step: a reader finds the old
// file or the new one, never a part.
std::error_code replace_file_atomically(const std::filesystem::path& folder, std::string_view name,
                                        std::string_view contents);

// The whole content of a file, or why it cannot be read.
std::variant<std::string, std::error_code> read_whole_file(const std::filesystem::path& path);

}  // namespace varnello
