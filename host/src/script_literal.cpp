#include "script_literal.hpp"

#include <nlohmann/json.hpp>

namespace varnello {

std::string script_literal(std::string_view text) {
  const std::string json = nlohmann::json(std::string(text))
                               .dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  // "<" as well, so the literal stays inert even inside an HTML <script>.
  std::string out;
  out.reserve(json.size());
  for (const char c : json) {
    if (c == '<')
      out += "\\u003c";
    else
      out += c;
  }
  return out;
}

}  // namespace varnello
