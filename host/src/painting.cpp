/*
 * Scans a directory for an entry whose name starts with renderD; a missing or unreadable directory
 * counts as having none.
 */
#include "painting.hpp"

#include <system_error>

#include "file_system.hpp"

namespace varnello {

bool has_render_node(const std::filesystem::path& dri) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(dri, error), end; !error && entry != end;
       entry.increment(error))
    if (utf8_path(entry->path().filename()).starts_with("renderD")) return true;
  return false;
}

}  // namespace varnello
