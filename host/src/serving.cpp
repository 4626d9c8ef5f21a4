#include "serving.hpp"

#include <zlib.h>

#include <climits>
#include <memory>

#ifdef VARNELLO_BROTLI
#include <brotli/decode.h>
#endif

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "content_type.hpp"

namespace varnello {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Copies `bytes`, replacing each ill-formed part with one U+FFFD. A part is a
// lead byte with as many fitting continuation bytes as follow it, the way the
// WHATWG encoding standard's UTF-8 decoder counts them.
std::string valid_utf8(std::string_view bytes) {
  constexpr std::string_view replacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(bytes.size());
  std::size_t start = 0;   // first byte of the sequence being read
  std::size_t needed = 0;  // continuation bytes it still needs
  unsigned char lower = 0x80, upper = 0xBF;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (needed == 0) {
      start = i++;
      if (byte <= 0x7F) {
        out.push_back(static_cast<char>(byte));
      } else if (byte >= 0xC2 && byte <= 0xDF) {
        needed = 1;
      } else if (byte >= 0xE0 && byte <= 0xEF) {
        if (byte == 0xE0) lower = 0xA0;
        if (byte == 0xED) upper = 0x9F;
        needed = 2;
      } else if (byte >= 0xF0 && byte <= 0xF4) {
        if (byte == 0xF0) lower = 0x90;
        if (byte == 0xF4) upper = 0x8F;
        needed = 3;
      } else {
        out.append(replacement);
      }
      continue;
    }
    const bool fits = byte >= lower && byte <= upper;
    lower = 0x80;
    upper = 0xBF;
    if (!fits) {
      // The sequence breaks off here; this byte starts afresh.
      needed = 0;
      out.append(replacement);
      continue;
    }
    ++i;
    if (--needed == 0) out.append(bytes.substr(start, i - start));
  }
  if (needed != 0) out.append(replacement);
  return out;
}

#ifdef VARNELLO_BROTLI
struct DecoderDeleter {
  void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};

std::optional<std::vector<std::uint8_t>> brotli_decompress(const EmbeddedFile& file) {
  const std::unique_ptr<BrotliDecoderState, DecoderDeleter> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
  if (!decoder) return std::nullopt;
  std::vector<std::uint8_t> out(file.size);
  std::size_t available_in = file.compressed.size();
  const std::uint8_t* next_in = file.compressed.data();
  std::size_t available_out = out.size();
  std::uint8_t* next_out = out.data();
  const auto result = BrotliDecoderDecompressStream(decoder.get(), &available_in, &next_in,
                                                    &available_out, &next_out, nullptr);
  // The stream must end exactly where the recorded size says, with no input left.
  if (result != BROTLI_DECODER_RESULT_SUCCESS || available_out != 0 || available_in != 0)
    return std::nullopt;
  return out;
}
#endif

std::optional<std::vector<std::uint8_t>> deflate_decompress(const EmbeddedFile& file) {
  if (file.size > ULONG_MAX || file.compressed.size() > ULONG_MAX) return std::nullopt;
  std::vector<std::uint8_t> out(file.size);
  auto out_size = static_cast<uLongf>(out.size());
  auto in_size = static_cast<uLong>(file.compressed.size());
  // The stream must end exactly where the recorded size says, with no input left.
  if (uncompress2(out.data(), &out_size, file.compressed.data(), &in_size) != Z_OK ||
      out_size != out.size() || in_size != file.compressed.size())
    return std::nullopt;
  return out;
}

constexpr std::string_view index_key = "/index.html";

}  // namespace

bool within_origin(std::string_view address, std::string_view origin) {
  if (!address.starts_with(origin)) return false;
  const auto rest = address.substr(origin.size());
  return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

std::optional<std::string> request_path(std::string_view address, std::string_view origin) {
  if (!within_origin(address, origin)) return std::nullopt;
  std::string_view path = address.substr(origin.size());
  path = path.substr(0, path.find_first_of("?#"));
  if (path.ends_with('/')) path.remove_suffix(1);
  std::string decoded = percent_decode(path);
  if (!decoded.empty()) decoded.erase(0, 1);
  return decoded;
}

std::string percent_decode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
        hex_value(text[i + 2]) >= 0) {
      bytes.push_back(static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
      i += 2;
    } else {
      bytes.push_back(text[i]);
    }
  }
  return valid_utf8(bytes);
}

const EmbeddedFile* resolve(const EmbeddedFiles& table, std::string_view path) {
  if (path.empty()) return table.find(index_key);
  std::string key(1, '/');
  key.append(path);
  for (const auto& candidate : {key, key + ".html", key + "/index.html"})
    if (const auto* file = table.find(candidate)) return file;
  return table.find(index_key);
}

std::optional<std::vector<std::uint8_t>> decompress(Codec codec, const EmbeddedFile& file) {
  switch (codec) {
#ifdef VARNELLO_BROTLI
    case Codec::brotli: return brotli_decompress(file);
#else
    case Codec::brotli: return std::nullopt;  // this build has no Brotli decoder
#endif
    case Codec::deflate: return deflate_decompress(file);
  }
  return std::nullopt;
}

std::optional<Response> serve(const EmbeddedFiles& table, std::string_view address,
                              std::string_view origin) {
  const auto path = request_path(address, origin);
  if (!path) return std::nullopt;
  const auto* file = resolve(table, *path);
  if (!file) return std::nullopt;
  auto body = decompress(table.codec, *file);
  if (!body) return std::nullopt;
  Response response;
  response.key = file->key;
  response.content_type = content_type_for(file->key, *body);
  response.body = std::move(*body);
  response.headers.emplace_back("Access-Control-Allow-Origin", std::string(origin));
  return response;
}

void reuse_freed_buffers() {
#ifdef __GLIBC__
  // Blocks below 16 MiB (the page's files and the decoder's window) come
  // from the heap, and up to 32 MiB of free heap is kept rather than trimmed.
  mallopt(M_MMAP_THRESHOLD, 16 << 20);
  mallopt(M_TRIM_THRESHOLD, 32 << 20);
#endif
}

}  // namespace varnello
