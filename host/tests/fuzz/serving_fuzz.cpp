// Any requested address against the fixture page, whose files are real
// Brotli streams in the generated table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.hpp"
#include "serving.hpp"

namespace varnello {
const EmbeddedFiles& fixture_page_files();
}

namespace {

constexpr std::string_view origin = "varnello://app";

// The page's own origin, written out: "varnello://app" alone or followed by
// a path, query or fragment.
bool names_the_page(std::string_view address) {
  if (!address.starts_with(origin)) return false;
  return address.size() == origin.size() ||
         std::string_view("/?#").find(address[origin.size()]) != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using varnello::fuzz::check;
  using varnello::fuzz::is_utf8;
  const std::string_view address(reinterpret_cast<const char*>(data), size);
  const auto& page = varnello::fixture_page_files();

  const auto response = varnello::serve(page, address, origin);
  if (!names_the_page(address)) {
    check(!response, "an address outside the page's origin is never served");
    return 0;
  }
  // The fixture has an index.html and intact streams, so every address of
  // the origin is answered, at worst with the page itself.
  check(response.has_value(), "an address of the origin is answered");
  const auto* file = page.find(response->key);
  check(file != nullptr, "the response names a file of the table");
  check(response->body.size() == file->size, "the body decodes to the size the table records");
  check(!response->content_type.empty(), "a response has a content type");

  const auto path = varnello::request_path(address, origin);
  check(path && is_utf8(*path), "a request path is UTF-8");

  // Decoding leaves UTF-8 text without a "%" as it is.
  const std::string text(address);
  if (text.find('%') == std::string::npos && is_utf8(text))
    check(varnello::percent_decode(text) == text, "decoding keeps UTF-8 text without escapes");
  return 0;
}
