// The file work on Windows: handles, UTF-16 paths at every call, flushes with
// FlushFileBuffers, and renames with MoveFileExW written through to the disk,
// never replacing a file unless asked to.
#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "file_system.hpp"
#include "win/text.hpp"

namespace varnello {

namespace {

// Win32's error as the generic error callers test for, where there is one.
std::error_code error_of(DWORD code) {
  // Codes that callers need not tell apart share one errno. A code not listed keeps its own number
  // in the system category, so its message is still Windows' own.
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH: return {ENOENT, std::generic_category()};
    // CreateFileW with CREATE_NEW reports a taken name with the first code, MoveFileExW with the
    // second. Both must come out as file_exists, which create_temp_file and reserve_free_file test
    // before they try another name.
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return {EEXIST, std::generic_category()};
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return {EACCES, std::generic_category()};
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return {ENOSPC, std::generic_category()};
    case ERROR_DIRECTORY: return {ENOTDIR, std::generic_category()};
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return {EBUSY, std::generic_category()};
    case ERROR_INVALID_NAME: return {EINVAL, std::generic_category()};
    default: return {static_cast<int>(code), std::system_category()};
  }
}

std::error_code last_error() { return error_of(GetLastError()); }

// Names given to a folder are names in it, never paths elsewhere.
bool is_plain_name(std::string_view name) {
  // Joining an absolute path such as "C:\x" to path_ would replace path_ altogether. The colon is
  // refused for that reason, and because "a.txt:b" names a second stream inside a.txt on NTFS.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\:") == std::string_view::npos;
}

// Without FILE_SHARE_DELETE, others could not rename or delete a file while it is open here.
constexpr DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The most one ReadFile or WriteFile takes.
constexpr std::size_t largest_call = 1U << 30;

}  // namespace

std::filesystem::path path_from_utf8(std::string_view text) {
  // The native form of a path is UTF-16 on Windows, so the text is converted here rather than by
  // std::filesystem, which would use the code page.
  return std::filesystem::path(win::widen(text));
}
std::string utf8_path(const std::filesystem::path& path) { return win::narrow(path.native()); }

// CreateFileW returns this value when it fails, so its result can go straight into a File.
NativeFile File::closed_file() { return INVALID_HANDLE_VALUE; }

// Null counts as closed too, so close() never hands it to CloseHandle.
File::operator bool() const { return native_ != INVALID_HANDLE_VALUE && native_ != nullptr; }

bool can_write_in(const std::filesystem::path& folder) {
  // Windows' rights are more than a mode: only a file made there tells.
  auto opened = Folder::open(folder);
  if (!std::holds_alternative<Folder>(opened)) return false;
  const auto& place = std::get<Folder>(opened);
  auto created = place.create_temp_file(".varnello-check-", ".tmp");
  if (!std::holds_alternative<TempFile>(created)) return false;
  auto& temp = std::get<TempFile>(created);
  // Closed before it is removed, because Windows can keep a deleted file's name in the folder
  // until the last handle to it is closed.
  temp.file.close();
  // The result is not looked at: that the file could be made has already answered the question.
  place.remove(temp.name);
  return true;
}

std::variant<File, std::error_code> File::open_for_reading(const std::filesystem::path& path) {
  // Without FILE_FLAG_OPEN_REPARSE_POINT a link is followed to its target, unlike in
  // Folder::open_for_reading.
  File file(CreateFileW(path.c_str(), GENERIC_READ, share_all, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return last_error();
  return file;
}

std::variant<std::size_t, std::error_code> File::read(char* out, std::size_t size) {
  DWORD got = 0;
  // The limit comes before the cast to DWORD: a size of exactly 4 GiB would otherwise become 0,
  // and a read of nothing looks like the end of the file. A caller that wants more reads again.
  if (!ReadFile(native_, out, static_cast<DWORD>(std::min(size, largest_call)), &got, nullptr)) {
    if (GetLastError() == ERROR_HANDLE_EOF) return std::size_t{0};
    return last_error();
  }
  return static_cast<std::size_t>(got);
}

std::error_code File::close() {
  if (!*this) return {};
  // release() marks the File closed before the result is known, so a failed close is not tried
  // again by the destructor.
  return CloseHandle(release()) ? std::error_code() : last_error();
}

std::error_code File::sync_and_close() {
  // FlushFileBuffers needs a handle opened for writing, as create_temp_file and create_new_file
  // open theirs.
  if (!FlushFileBuffers(native_)) {
    // Taken before close(), which may overwrite the thread's last error.
    const auto error = last_error();
    close();
    return error;
  }
  return close();
}

WriteCall system_write() {
  return [](NativeFile file, std::string_view data) -> WriteResult {
    DWORD written = 0;
    // Larger data is written in part, and write_all comes back for the rest: 2.5 GiB takes at
    // least three calls of at most 1 GiB.
    if (!WriteFile(file, data.data(), static_cast<DWORD>(std::min(data.size(), largest_call)),
                   &written, nullptr))
      return {0, last_error()};
    return {static_cast<std::size_t>(written), {}};
  };
}

std::variant<Folder, std::error_code> Folder::open(const std::filesystem::path& path) {
  // Backup semantics open a folder; the handle keeps it from being removed
  // while it is used, as an open descriptor does on POSIX.
  File handle(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, share_all, nullptr, OPEN_EXISTING,
                          FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!handle) return last_error();
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(handle.get(), &information)) return last_error();
  // Backup semantics open plain files as well as folders, so the attribute has to tell them apart.
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
    return std::make_error_code(std::errc::not_a_directory);
  return Folder(path, std::move(handle));
}

std::variant<TempFile, std::error_code> Folder::create_temp_file(std::string_view prefix,
                                                                 std::string_view suffix) const {
  constexpr int attempts = 100;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    auto name = temp_file_name(prefix, suffix);
    // The check covers the whole name, since a separator could come in with the prefix or the
    // suffix. It would fail alike for each random name, so there is no retry.
    if (!is_plain_name(name)) return std::make_error_code(std::errc::invalid_argument);
    // The user's own folders are the user's alone; the file takes their rights.
    File file(CreateFileW((path_ / win::widen(name)).c_str(), GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) return TempFile{std::move(file), std::move(name)};
    const auto error = last_error();
    if (error != std::errc::file_exists) return error;
  }
  return std::make_error_code(std::errc::file_exists);
}

std::variant<File, std::error_code> Folder::create_new_file(std::string_view name) const {
  // This is invalid_argument and not file_exists, so reserve_free_file gives up at once instead of
  // counting through its numbers.
  if (!is_plain_name(name)) return std::make_error_code(std::errc::invalid_argument);
  // FILE_SHARE_WRITE is left out, so no other handle can write to the new file while this one is
  // open.
  File file(CreateFileW((path_ / win::widen(name)).c_str(), GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                        FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return last_error();
  return file;
}

std::error_code Folder::rename_without_replacing(std::string_view from, std::string_view to) const {
  if (!is_plain_name(from) || !is_plain_name(to))
    return std::make_error_code(std::errc::invalid_argument);
  // Without MOVEFILE_REPLACE_EXISTING the move fails when `to` exists, and error_of turns that
  // into file_exists. The test and the rename are one call, so no separate look is needed first.
  if (!MoveFileExW((path_ / win::widen(from)).c_str(), (path_ / win::widen(to)).c_str(),
                   MOVEFILE_WRITE_THROUGH))
    return last_error();
  return {};
}

std::error_code Folder::rename_replacing(std::string_view from, std::string_view to) const {
  if (!is_plain_name(from) || !is_plain_name(to))
    return std::make_error_code(std::errc::invalid_argument);
  // The replace flag is the only difference from rename_without_replacing; writing through is what
  // lets sync() do nothing.
  if (!MoveFileExW((path_ / win::widen(from)).c_str(), (path_ / win::widen(to)).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return last_error();
  return {};
}

std::error_code Folder::remove(std::string_view name) const {
  if (!is_plain_name(name)) return std::make_error_code(std::errc::invalid_argument);
  // DeleteFileW does not remove folders, just as unlinkat without flags does not on POSIX.
  if (!DeleteFileW((path_ / win::widen(name)).c_str())) return last_error();
  return {};
}

// MoveFileExW with MOVEFILE_WRITE_THROUGH has put the rename on the disk.
std::error_code Folder::sync() const { return {}; }

std::variant<ReadableFile, std::error_code> Folder::open_for_reading(std::string_view name) const {
  if (!is_plain_name(name)) return std::make_error_code(std::errc::invalid_argument);
  // The link itself is opened, never what it points to; a folder opens too,
  // to be told apart from a file.
  File file(CreateFileW((path_ / win::widen(name)).c_str(), GENERIC_READ, share_all, nullptr,
                        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                        nullptr));
  if (!file) return last_error();
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(file.get(), &information)) return last_error();
  // The handle is on the link itself, so its own attributes show here. Every reparse point is
  // refused, junctions as well as symbolic links, with the error that O_NOFOLLOW leads to on
  // POSIX.
  if (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
    return std::make_error_code(std::errc::too_many_symbolic_link_levels);
  // GetFileType rules out pipes and devices, which the folder attribute alone would let through.
  const bool regular = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
                       GetFileType(file.get()) == FILE_TYPE_DISK;
  // The high half is widened before the shift, as a 32-bit value cannot be shifted by 32. High 1
  // and low 5 give 4294967301 bytes.
  const auto size =
      (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
  // FILETIME counts tenths of microseconds since 1601.
  constexpr std::int64_t from_1601_to_1970 = 116'444'736'000'000'000;
  const auto written = static_cast<std::int64_t>(
      (static_cast<std::uint64_t>(information.ftLastWriteTime.dwHighDateTime) << 32) |
      information.ftLastWriteTime.dwLowDateTime);
  // One tick is 100 nanoseconds. A time of 116'444'736'010'000'000 is 10'000'000 ticks after the
  // start of 1970, which gives 1'000'000'000, one second.
  return ReadableFile{std::move(file), regular, size, (written - from_1601_to_1970) * 100};
}

std::variant<std::vector<FolderEntry>, std::error_code> Folder::list() const {
  WIN32_FIND_DATAW found{};
  // FindExInfoBasic leaves out the short 8.3 names, which are not used here. This call already
  // delivers the first entry, hence the do loop below.
  HANDLE search = FindFirstFileExW((path_ / L"*").c_str(), FindExInfoBasic, &found,
                                   FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) {
    const auto code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND) return std::vector<FolderEntry>{};  // not even "."
    return error_of(code);
  }
  std::vector<FolderEntry> entries;
  do {
    const std::wstring_view name = found.cFileName;
    // `continue` goes to the loop's condition, so FindNextFileW still moves on to the next entry.
    if (name == L"." || name == L"..") continue;
    const auto attributes = found.dwFileAttributes;
    // The link test comes first because a link to a folder carries both attributes.
    const auto kind = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? EntryKind::link
                      : (attributes & FILE_ATTRIBUTE_DIRECTORY)   ? EntryKind::folder
                                                                  : EntryKind::file;
    entries.push_back({win::narrow(name), kind});
  } while (FindNextFileW(search, &found));
  // Read before FindClose, which may overwrite it. The loop ends the same way at the last entry
  // and on a failure; only this code tells them apart, and after a failure the entries are
  // dropped.
  const auto code = GetLastError();
  FindClose(search);
  if (code != ERROR_NO_MORE_FILES) return error_of(code);
  return entries;
}

}  // namespace varnello
