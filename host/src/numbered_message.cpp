/*
 * Checks and unpacks a numbered message from JSON text, and packs the answer under the number it
 * is given.
 */
#include "numbered_message.hpp"

namespace varnello {

std::optional<NumberedMessage> read_numbered_message(std::string_view text) {
  // With exceptions off, malformed JSON gives a discarded value, which is no object.
  auto message = nlohmann::json::parse(text, nullptr, false);
  if (!message.is_object()) return std::nullopt;
  const auto reply = message.find("reply");
  const auto body = message.find("body");
  // Turns away -1, 1.5 and "1" alike.
  if (reply == message.end() || !reply->is_number_unsigned() || body == message.end())
    return std::nullopt;
  const auto number = reply->get<std::uint64_t>();
  if (number == 0) return std::nullopt;
  return NumberedMessage{number, std::move(*body)};
}

std::string numbered_answer(std::uint64_t reply, const Reply& answer) {
  return nlohmann::json{{"reply", reply}, {"ok", answer.ok}, {"value", answer.value}}.dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace varnello
