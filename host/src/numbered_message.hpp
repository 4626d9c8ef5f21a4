// Messages that carry their answer's number: where the web view's message
// channel has no reply of its own (WebView2), the start-up script sends
// {"reply": n, "body": {...}} and the host answers with a message
// {"reply": n, "ok": ..., "value": ...} that the script matches by n.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "shell.hpp"

namespace varnello {

struct NumberedMessage {
  std::uint64_t reply = 0;
  nlohmann::json body;
};

// The number and body of a message in JSON text; nullopt when the text is
// not such a message (the number a whole number of 1 or more, the body any
// JSON value).
std::optional<NumberedMessage> read_numbered_message(std::string_view text);

// The JSON text of the answer to message number `reply`. Text that is not
// UTF-8 is replaced, never passed on.
std::string numbered_answer(std::uint64_t reply, const Reply& answer);

}  // namespace varnello
