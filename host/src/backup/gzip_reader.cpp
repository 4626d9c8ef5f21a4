#include "backup/gzip_reader.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace varnello {

struct GzipReader::State {
  explicit State(File opened) : file(std::move(opened)) {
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
    auto got = file.read(reinterpret_cast<char*>(input.data()), input.size());
    if (auto* error = std::get_if<std::error_code>(&got)) {
      failure = "it cannot be read (" + error->message() + ")";
      return false;
    }
    const auto size = std::get<std::size_t>(got);
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(size);
    file_bytes += size;
    return size > 0;
  }

  File file;
  z_stream stream{};
  gz_header header{};
  std::array<Bytef, 65536> input{};
  std::size_t file_bytes = 0;
  bool ended = false;
  std::string failure;
};

GzipReader::GzipReader(File file) : state_(std::make_unique<State>(std::move(file))) {}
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
