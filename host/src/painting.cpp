/*
 * Looks for an entry whose name starts with "renderD", such as renderD128; a folder that is
 * missing or cannot be read counts as having none.
 */
#include "painting.hpp"

#include <string_view>
#include <system_error>

namespace varnello {

bool has_render_node(const std::filesystem::path& dri) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(dri, error), end; !error && entry != end;
       entry.increment(error))
    if (std::string_view(entry->path().filename().native()).starts_with("renderD")) return true;
  return false;
}

}  // namespace varnello
