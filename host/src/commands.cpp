/*
 * Holds the "greet" command with its argument check, and the wording helpers kind_of() and
 * as_sentence(). greet() gets its name through text_argument(), which returns either the text or a
 * ready refusal to pass on.
 */
#include "commands.hpp"

#include <cctype>

#include "command_table.hpp"

namespace varnello {

namespace {

std::string quoted(std::string_view text) {
  std::string out(1, '`');
  out.append(text);
  out += '`';
  return out;
}

Refusal invalid_args(std::string_view key, std::string_view command, std::string_view inner) {
  return {"invalid args " + quoted(key) + " for command " + quoted(command) + ": " +
          std::string(inner)};
}

// Reads the text argument `key` of `command`, or says why it cannot.
std::variant<std::string, Refusal> text_argument(std::string_view command, std::string_view key,
                                                 const nlohmann::json& args) {
  const std::string name(key);
  // Must come before `args[name]`, since reading a missing key of a const object is undefined. For
  // `{}`, greet answers: invalid args `name` for command `greet`: command greet missing required
  // key name.
  if (!args.is_object() || !args.contains(name))
    return invalid_args(key, command,
                        "command " + std::string(command) + " missing required key " + name);
  const auto& value = args[name];
  if (!value.is_string())
    return invalid_args(key, command,
                        "key " + name + " holds " + kind_of(value) + ", but a text was expected");
  return value.get<std::string>();
}

CommandOutcome greet(const nlohmann::json& args) {
  auto name = text_argument("greet", "name", args);
  if (auto* refusal = std::get_if<Refusal>(&name)) return std::move(*refusal);
  return Answer{"Hello, " + std::get<std::string>(name) +
                "! This greeting comes from varnello's native host!"};
}

}  // namespace

std::string kind_of(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::binary: return "binary data";
    case nlohmann::json::value_t::string: return "a text";
    // Signed, unsigned and floating-point numbers all end here.
    default: return "a number";
  }
}

std::string as_sentence(std::string clause) {
  if (clause.empty()) return clause;
  // toupper() is undefined for negative values, which a plain char can hold for a non-ASCII byte,
  // hence the cast. Only the first byte changes.
  clause[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(clause[0])));
  // A clause that already ends in a full stop does not get a second one.
  if (!clause.ends_with('.')) clause += '.';
  return clause;
}

void add_greeting(CommandTable& table) { table.add("greet", CommandTable::AtOnce(greet)); }

}  // namespace varnello
