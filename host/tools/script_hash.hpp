#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace varnello {

// "'sha256-<Base64 of the SHA-256 digest of `bytes`>'": how a
// content-security policy names a script by its content (53 characters).
std::string script_hash(std::span<const std::uint8_t> bytes);

}  // namespace varnello
