// What a command's answer and refusal are made of, and the application's own
// command "greet", which answers at once. Every command, this one and the
// services' (backups, settings, print, window), is looked up in one
// CommandTable (command_table.hpp); a name not there is refused.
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

// `clause` ("the backup folder /media/usb is not there") as a sentence.
std::string as_sentence(std::string clause);

class CommandTable;

// Adds "greet" to `table`. Members of its arguments that it does not take
// are ignored.
void add_greeting(CommandTable& table);

}  // namespace varnello
