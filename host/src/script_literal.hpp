#pragma once

#include <string>
#include <string_view>

namespace varnello {

// `text` as a JavaScript string literal (JSON, pure ASCII), safe to splice
// into page script: quotes, backslashes, line breaks (U+2028 and U+2029
// among them) and every other non-ASCII character are escaped, and bytes that
// are not UTF-8 become U+FFFD; "<" is escaped too, for an HTML script element.
std::string script_literal(std::string_view text);

}  // namespace varnello
