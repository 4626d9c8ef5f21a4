// The application's own command that answers at once, "greet", and what
// every command's refusal is made of. The commands that work on files
// (backups, settings) are BackupService's; every other name is refused.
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

// "a number", "an object", ...: how a refusal names the kind of value found.
std::string kind_of(const nlohmann::json& value);

// Runs the command `name` (compared exactly) with the argument object `args`.
// Members of `args` that the command does not take are ignored.
CommandOutcome dispatch_command(std::string_view name, const nlohmann::json& args);

}  // namespace varnello
