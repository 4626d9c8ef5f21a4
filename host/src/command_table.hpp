// Every command the page may call, by name, in one table. Each service adds
// its own commands when it starts, each marked by how it answers: at once,
// on the UI loop within the call (the handler returns its outcome), or
// later (the handler keeps the Responder and answers once its work on the
// worker thread, or a dialog, is done). A name that is not in the table is
// refused with "command {name} not found".
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "commands.hpp"
#include "shell.hpp"

namespace varnello {

enum class Answered { at_once, later };

class CommandTable {
 public:
  using AtOnce = std::function<CommandOutcome(const nlohmann::json& args)>;
  using Later = std::function<void(nlohmann::json args, Responder respond)>;

  // Adds a command; a name added twice is a programming error, and throws.
  void add(std::string name, AtOnce handler);
  void add(std::string name, Later handler);

  // How the command `name` answers; nullopt when there is none by that name.
  std::optional<Answered> answers(std::string_view name) const;

  // Runs the command `name` (compared exactly) with `args`, answering
  // through `respond`.
  void dispatch(std::string_view name, nlohmann::json args, Responder respond) const;

 private:
  std::map<std::string, std::variant<AtOnce, Later>, std::less<>> handlers_;
};

// The reply that carries `outcome` to the page.
Reply reply_of(const CommandOutcome& outcome);

// "settings.write takes an object of arguments, not a text.", or nullopt
// when `args` is an object.
std::optional<Refusal> not_an_object(std::string_view command, const nlohmann::json& args);

// "backup.read needs handle: a whole number above 0, not a text."
Refusal wrong_argument(std::string_view command, std::string_view key, std::string_view wanted,
                       const nlohmann::json& args);

}  // namespace varnello
