#pragma once

#include <cstdint>
#include <span>

namespace varnello {

struct Icon {
  std::span<const std::uint8_t> rgba;  // width × height pixels, 4 bytes each, rows top down
  int width;
  int height;
};

// The window's icon, the first image of icons/icon.ico (generated).
Icon window_icon();

}  // namespace varnello
