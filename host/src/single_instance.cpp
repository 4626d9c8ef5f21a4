#include "single_instance.hpp"

#include <cstdint>
#include <cstdio>

namespace varnello {

std::string instance_socket_name(std::string_view profile_folder) {
  // FNV-1a, 64 bits: stable across builds and runs, unlike std::hash.
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const unsigned char byte : profile_folder) {
    hash ^= byte;
    hash *= 0x100000001b3ULL;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return std::string("varnello/profile/") + hex;
}

}  // namespace varnello
