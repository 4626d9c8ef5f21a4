#pragma once

#include <filesystem>

namespace varnello {

// Whether `dri` (the system's is /dev/dri) holds a DRM render node, that is,
// whether the machine has a GPU that programs can draw with. Without one,
// OpenGL is emulated on the CPU (Mesa's llvmpipe).
bool has_render_node(const std::filesystem::path& dri);

}  // namespace varnello
