#pragma once

#include <string_view>

namespace varnello {

// Whether the host may hand `address` to the system's default handler: a web,
// mail or telephone address that matches the open-address pattern.
bool may_open_address(std::string_view address);

}  // namespace varnello
