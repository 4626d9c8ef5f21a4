// Answering the web view's requests for the page's files from the embedded
// table. Pure: an address in, the bytes and their type out, or nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "embedded_files.hpp"

namespace varnello {

struct Response {
  std::string_view key;  // the table entry served
  std::vector<std::uint8_t> body;
  std::string_view content_type;
  std::vector<std::pair<std::string, std::string>> headers;
};

// Whether `address` lies under `origin`: the origin itself, or followed by
// "/", "?" or "#" ("varnello://appx/" is another host).
bool within_origin(std::string_view address, std::string_view origin);

// The path of `address` below `origin`: the query and fragment cut off, one
// trailing "/" dropped, percent-decoded, and without its leading "/" ("" for
// the bare origin). nullopt when the address lies outside the origin.
std::optional<std::string> request_path(std::string_view address, std::string_view origin);

// Percent-decodes `text`. Byte sequences that are not UTF-8 become U+FFFD; a
// "%" not followed by two hexadecimal digits stays as it is.
std::string percent_decode(std::string_view text);

// The file a request path names: the path itself, then the path with ".html",
// the path with "/index.html", and finally "/index.html".
const EmbeddedFile* resolve(const EmbeddedFiles& table, std::string_view path);

// The file's bytes, decompressed in full into a new buffer; nullopt when the
// stream is corrupt, does not yield exactly the recorded size, or is of a
// codec this build cannot read.
std::optional<std::vector<std::uint8_t>> decompress(Codec codec, const EmbeddedFile& file);

// Everything together: the response for `address`, or nullopt when no file
// answers it. No content-security policy header is sent.
std::optional<Response> serve(const EmbeddedFiles& table, std::string_view address,
                              std::string_view origin);

// Lets the C library keep freed response buffers for the next request
// instead of handing them back to the system at once. Fresh memory costs a
// page fault for every 4 KiB touched, which would be most of the time a
// request for the page's script takes. Call once, at start.
void reuse_freed_buffers();

}  // namespace varnello
