// The question the window asks before it closes on an invoice that is not
// saved: the page tells the host how many lines the open invoice holds
// ("window.openLines"), and closing with lines open asks first.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

#include "commands.hpp"

namespace varnello {

struct CloseQuestion {
  std::string title;
  std::string text;
  std::string keep;  // closes; the invoice is already kept for the next start
  std::string back;  // leaves the window open
  bool operator==(const CloseQuestion&) const = default;
};

// The question for an invoice of `open_lines` lines; none for no line.
std::optional<CloseQuestion> close_question(long long open_lines);

// The argument of "window.openLines": {count}, a whole number of 0 or more.
std::variant<long long, Refusal> open_lines_argument(const nlohmann::json& args);

}  // namespace varnello
