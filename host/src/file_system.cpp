// The file work every platform shares, over the platform's own calls.
#include "file_system.hpp"

#include <array>
#include <random>
#include <utility>

namespace varnello {

File& File::operator=(File&& other) noexcept {
  // Without this test, assigning a File to itself would close the handle it is meant to keep.
  if (this != &other) {
    close();
    native_ = other.release();
  }
  return *this;
}

File::~File() { close(); }

// Leaves the closed value behind, so the destructor of the emptied File has nothing to close.
NativeFile File::release() { return std::exchange(native_, closed_file()); }

Folder::Folder(std::filesystem::path path, File handle)
    : path_(std::move(path)), handle_(std::move(handle)) {}
Folder::Folder(Folder&&) noexcept = default;
Folder& Folder::operator=(Folder&&) noexcept = default;
Folder::~Folder() = default;

std::string temp_file_name(std::string_view prefix, std::string_view suffix) {
  constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789";
  // One generator per thread, seeded once, so threads share no state and need no lock.
  static thread_local std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
  std::string name(prefix);
  for (int i = 0; i < 10; ++i) name += letters[pick(generator)];
  return name += suffix;
}

std::error_code write_all(NativeFile file, std::string_view data, const WriteCall& write) {
  while (!data.empty()) {
    const auto [written, error] = write(file, data);
    // An interrupted write took nothing, so the same data is offered again.
    if (error == std::errc::interrupted) continue;
    if (error) return error;
    // A write that takes nothing would loop for ever; the disk is full.
    if (written == 0) return std::make_error_code(std::errc::no_space_on_device);
    data.remove_prefix(written);
  }
  return {};
}

std::error_code replace_file_atomically(const std::filesystem::path& folder, std::string_view name,
                                        std::string_view contents) {
  auto opened = Folder::open(folder);
  if (auto* error = std::get_if<std::error_code>(&opened)) return *error;
  const auto& place = std::get<Folder>(opened);
  // The temporary file lies in the same folder because a rename replaces in one step only within
  // one file system. "a.json" gives ".a.json.", ten random characters and ".partial".
  auto created = place.create_temp_file("." + std::string(name) + ".", ".partial");
  if (auto* error = std::get_if<std::error_code>(&created)) return *error;
  auto& temp = std::get<TempFile>(created);

  auto error = write_all(temp.file.get(), contents, system_write());
  // The bytes must be on the disk before the rename, or a power cut could leave the final name on
  // an incomplete file.
  if (!error) error = temp.file.sync_and_close();
  if (!error) error = place.rename_replacing(temp.name, name);
  // Closing again does nothing if sync_and_close already did. The result of remove is dropped so
  // that the caller learns the first cause.
  if (error) {
    temp.file.close();
    place.remove(temp.name);
    return error;
  }
  // The new file is already in place here, even when this reports an error.
  return place.sync();
}

std::variant<std::string, std::error_code> read_whole_file(const std::filesystem::path& path) {
  auto opened = File::open_for_reading(path);
  if (auto* error = std::get_if<std::error_code>(&opened)) return *error;
  auto& file = std::get<File>(opened);
  std::string contents;
  std::array<char, 65536> buffer{};
  for (;;) {
    auto got = file.read(buffer.data(), buffer.size());
    if (auto* error = std::get_if<std::error_code>(&got)) return *error;
    const auto size = std::get<std::size_t>(got);
    if (size == 0) return contents;
    contents.append(buffer.data(), size);
  }
}

}  // namespace varnello
