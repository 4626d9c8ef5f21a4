// On Windows the window takes its icon from the executable's own icon group
// (the resource file), in every size Windows asks for.
#include "window_icon.hpp"

namespace varnello {

Icon window_icon() { return {{}, 0, 0}; }

}  // namespace varnello
