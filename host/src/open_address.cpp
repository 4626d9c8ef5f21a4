#include "open_address.hpp"

#include <regex>
#include <string>

#include "app_config.hpp"

namespace varnello {

bool may_open_address(std::string_view address) {
  static const std::regex pattern(std::string(config::open_address_pattern),
                                  std::regex::ECMAScript | std::regex::optimize);
  // The pattern only ever looks at the scheme, one word character and the
  // character after it, so its answer on the first 64 characters is its
  // answer on the whole address. Matching a long address in full would
  // recurse once per character in std::regex and could exhaust the stack.
  const std::string head(address.substr(0, 64));
  return std::regex_search(head, pattern);
}

}  // namespace varnello
