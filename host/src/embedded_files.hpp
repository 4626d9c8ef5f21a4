// The page's files as compiled into the executable: one compressed stream per
// file (Brotli; zlib's deflate where the platform has no Brotli decoder),
// keyed by its path below the page's build folder ("/index.html"). The table
// is generated at build time by tools/embed_page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace varnello {

// How the table's streams are compressed.
enum class Codec { brotli, deflate };

struct EmbeddedFile {
  std::string_view key;                      // "/assets/index-1a2b3c4d.js"
  std::span<const std::uint8_t> compressed;  // one stream of the table's codec
  std::size_t size;                          // bytes once decompressed
};

struct EmbeddedFiles {
  Codec codec;
  std::span<const EmbeddedFile> files;
  // "'sha256-<Base64 of SHA-256 of the served bytes>'" of every script file,
  // the sources a content-security policy would have to allow. The host sends
  // no policy, so nothing reads them at run time.
  std::span<const std::string_view> script_hashes;

  const EmbeddedFile* find(std::string_view key) const {
    for (const auto& file : files)
      if (file.key == key) return &file;
    return nullptr;
  }
};

// The page of this build (generated).
const EmbeddedFiles& page_files();

}  // namespace varnello
