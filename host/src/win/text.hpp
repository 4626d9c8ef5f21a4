// Text at the Win32 calls: the program keeps UTF-8, Windows takes UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace varnello::win {

// UTF-16 of UTF-8 text; a byte sequence that is not UTF-8 becomes U+FFFD.
std::wstring widen(std::string_view text);
// UTF-8 of UTF-16 text; a lone surrogate becomes U+FFFD.
std::string narrow(std::wstring_view text);

}  // namespace varnello::win
