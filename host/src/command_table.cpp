/*
 * Maps command names to handlers of two kinds and turns their outcomes into replies. dispatch()
 * calls `respond` itself for an unknown name or an at-once handler, but hands it over to a later
 * handler, which must then answer. The last two functions build refusals about bad arguments in
 * one common wording.
 */
#include "command_table.hpp"

#include <stdexcept>

namespace varnello {

namespace {

template <typename Handler>
void add_once(auto& handlers, std::string name, Handler handler) {
  // emplace() leaves an existing entry alone, so the first handler stays when a second add throws.
  // `name` is not moved, because the message still needs it.
  if (!handlers.emplace(name, std::move(handler)).second)
    throw std::logic_error("the command " + name + " is added twice");
}

}  // namespace

void CommandTable::add(std::string name, AtOnce handler) {
  add_once(handlers_, std::move(name), std::move(handler));
}

void CommandTable::add(std::string name, Later handler) {
  add_once(handlers_, std::move(name), std::move(handler));
}

std::optional<Answered> CommandTable::answers(std::string_view name) const {
  const auto found = handlers_.find(name);
  if (found == handlers_.end()) return std::nullopt;
  return std::holds_alternative<AtOnce>(found->second) ? Answered::at_once : Answered::later;
}

void CommandTable::dispatch(std::string_view name, nlohmann::json args, Responder respond) const {
  const auto found = handlers_.find(name);
  if (found == handlers_.end())
    return respond(reply_of(Refusal{"command " + std::string(name) + " not found"}));
  if (const auto* at_once = std::get_if<AtOnce>(&found->second))
    return respond(reply_of((*at_once)(args)));
  std::get<Later>(found->second)(std::move(args), std::move(respond));
}

Reply reply_of(const CommandOutcome& outcome) {
  if (const auto* answer = std::get_if<Answer>(&outcome)) return {true, answer->value};
  return {false, std::get<Refusal>(outcome).text};
}

std::optional<Refusal> not_an_object(std::string_view command, const nlohmann::json& args) {
  if (args.is_object()) return std::nullopt;
  return Refusal{std::string(command) + " takes an object of arguments, not " + kind_of(args) +
                 "."};
}

Refusal wrong_argument(std::string_view command, std::string_view key, std::string_view wanted,
                       const nlohmann::json& args) {
  // find() also gives end() when `args` is not an object, so that case and a missing key both end
  // in "not nothing."
  const auto found = args.find(std::string(key));
  return {std::string(command) + " needs " + std::string(key) + ": " + std::string(wanted) +
          ", not " + (found == args.end() ? std::string("nothing") : kind_of(*found)) + "."};
}

}  // namespace varnello
