// The application's own commands, callable from page script. There is one,
// "greet"; every other name is refused.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

namespace varnello {

struct Answer {
  nlohmann::json value;
};

struct Refusal {
  std::string text;
};

using CommandOutcome = std::variant<Answer, Refusal>;

// Runs the command `name` (compared exactly) with the argument object `args`.
// Members of `args` that the command does not take are ignored.
CommandOutcome dispatch_command(std::string_view name, const nlohmann::json& args);

}  // namespace varnello
