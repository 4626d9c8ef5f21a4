// What the fuzz targets hold true of every input. A broken invariant stops
// the run; libFuzzer then keeps the input as a crash file.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

namespace varnello::fuzz {

inline void check(bool holds, const char* invariant) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", invariant);
  std::abort();
}

// Whether `text` is UTF-8, by the JSON library's own check rather than the
// host's: serializing a string that is not UTF-8 throws.
inline bool is_utf8(const std::string& text) {
  try {
    (void)nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

}  // namespace varnello::fuzz
