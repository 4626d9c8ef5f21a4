// Any text as an address the page asks the host to open.
#include <cstddef>
#include <cstdint>
#include <regex>
#include <string>
#include <string_view>

#include "app_config.hpp"
#include "check.hpp"
#include "open_address.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using varnello::fuzz::check;
  const std::string_view address(reinterpret_cast<const char*>(data), size);
  const bool allowed = varnello::may_open_address(address);

  if (allowed) {
    bool known_scheme = false;
    for (const std::string_view scheme : {"https://", "http://", "mailto:", "tel:"})
      known_scheme = known_scheme || address.starts_with(scheme);
    check(known_scheme, "only a web, mail or telephone address is opened");
  }

  // The check reads only the address's first 64 characters; the whole
  // pattern over the whole address must agree. Long addresses are left out:
  // matching them in full is what the shortcut avoids.
  if (size <= 1024) {
    static const std::regex pattern(std::string(varnello::config::open_address_pattern),
                                    std::regex::ECMAScript);
    check(std::regex_search(std::string(address), pattern) == allowed,
          "the answer on the first characters is the answer on the whole address");
  }
  return 0;
}
