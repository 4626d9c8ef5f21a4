#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace varnello {

// The type a file's leading bytes announce, for the binary formats that carry
// a signature; nullopt for text and unknown formats.
std::optional<std::string_view> sniff_content_type(std::span<const std::uint8_t> bytes);

// The type a file name's extension stands for; "application/octet-stream"
// when the extension is unknown.
std::string_view content_type_for_extension(std::string_view name);

// The leading bytes decide when they identify a format; otherwise the
// extension does. SVG is never sniffed: it is text, and any XML could pass.
std::string_view content_type_for(std::string_view name, std::span<const std::uint8_t> bytes);

}  // namespace varnello
