// Any command call: the input's first line is the command's name, the rest
// the JSON text of its arguments.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "check.hpp"
#include "commands.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using nlohmann::json;
  using varnello::fuzz::check;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto line_end = input.find('\n');
  const auto name = input.substr(0, line_end);
  const auto args_text =
      line_end == std::string_view::npos ? std::string_view() : input.substr(line_end + 1);
  // The host only dispatches arguments that parsed.
  const auto args = json::parse(args_text.begin(), args_text.end(), nullptr, false);
  if (args.is_discarded()) return 0;

  const auto outcome = varnello::dispatch_command(name, args);
  const auto* answer = std::get_if<varnello::Answer>(&outcome);
  const json value = answer ? answer->value : json(std::get<varnello::Refusal>(outcome).text);

  // The reply reaches the page as JSON text the way the window sends it:
  // whatever is not UTF-8 replaced, never thrown over.
  const auto reply = json{{"ok", answer != nullptr}, {"value", value}}.dump(
      -1, ' ', false, json::error_handler_t::replace);
  check(!json::parse(reply, nullptr, false).is_discarded(), "the reply is JSON the page can read");

  if (!answer) {
    check(!value.get<std::string>().empty(), "a refusal says why");
    return 0;
  }
  // Only "greet" answers, and only for a text name, which the greeting holds.
  check(name == "greet", "only a known command answers");
  const auto greeted = args.is_object() ? args.find("name") : args.end();
  check(greeted != args.end() && greeted->is_string(), "greet answers only with a text name");
  check(value.is_string() &&
            value.get<std::string>().find(greeted->get<std::string>()) != std::string::npos,
        "the greeting names the one greeted");
  return 0;
}
