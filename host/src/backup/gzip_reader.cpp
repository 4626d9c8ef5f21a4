#include "backup/gzip_reader.hpp"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace varnello {

struct GzipReader::State {
  explicit State(UniqueFd fd) : file(std::move(fd)) {
    // 15 + 16: a gzip wrapper only, so other data is refused, not read as is.
    if (inflateInit2(&stream, 15 + 16) != Z_OK)
      failure = "there is not enough memory to read it";
    else
      inflateGetHeader(&stream, &header);
  }
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() { inflateEnd(&stream); }

  // More of the file into `input`: false at its end or on an error (then
  // `failure` says which).
  bool fill() {
    for (;;) {
      const ssize_t got = ::read(file.get(), input.data(), input.size());
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        failure = "it cannot be read (" + last_error().message() + ")";
        return false;
      }
      stream.next_in = input.data();
      stream.avail_in = static_cast<uInt>(got);
      file_bytes += static_cast<std::size_t>(got);
      return got > 0;
    }
  }

  UniqueFd file;
  z_stream stream{};
  gz_header header{};
  std::array<Bytef, 65536> input{};
  std::size_t file_bytes = 0;
  bool ended = false;
  std::string failure;
};

GzipReader::GzipReader(UniqueFd file) : state_(std::make_unique<State>(std::move(file))) {}
GzipReader::GzipReader(GzipReader&&) noexcept = default;
GzipReader& GzipReader::operator=(GzipReader&&) noexcept = default;
GzipReader::~GzipReader() = default;

std::variant<std::size_t, std::string> GzipReader::read(char* out, std::size_t size) {
  auto& s = *state_;
  if (!s.failure.empty()) return s.failure;
  if (s.ended || size == 0) return std::size_t{0};
  s.stream.next_out = reinterpret_cast<Bytef*>(out);
  s.stream.avail_out = static_cast<uInt>(std::min<std::size_t>(size, 1U << 30));
  const auto room = s.stream.avail_out;
  while (s.stream.avail_out == room) {
    if (s.stream.avail_in == 0 && !s.fill()) {
      if (s.failure.empty()) s.failure = s.file_bytes == 0 ? "it is empty" : "it is cut short";
      return s.failure;
    }
    const int result = inflate(&s.stream, Z_NO_FLUSH);
    if (result == Z_STREAM_END) {
      s.ended = true;
      // Whatever follows the gzip data is reported at the next read, after
      // the text that came before it.
      if (s.stream.avail_in > 0 || s.fill()) s.failure = "it holds other data after its end";
      break;
    }
    if (result == Z_DATA_ERROR || result == Z_NEED_DICT) {
      s.failure = s.header.done == 1 ? "its compressed data is damaged" : "it is not gzip data";
      return s.failure;
    }
    if (result == Z_MEM_ERROR) {
      s.failure = "there is not enough memory to read it";
      return s.failure;
    }
    // Z_OK, or Z_BUF_ERROR when the input ran out: read on.
  }
  const std::size_t produced = room - s.stream.avail_out;
  if (produced == 0 && !s.failure.empty()) return s.failure;
  return produced;
}

}  // namespace varnello
