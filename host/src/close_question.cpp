/*
 * Words the question about an open invoice and checks the line count behind it.
 * open_lines_argument() turns JSON into a count from 0 to the largest int, or a Refusal saying
 * what was found instead. close_question() turns a count into the texts to show, or nothing for
 * zero or less.
 */
#include "close_question.hpp"

#include <cstdint>
#include <limits>
#include <string>

#include "app_config.hpp"

namespace varnello {

std::optional<CloseQuestion> close_question(long long open_lines) {
  if (open_lines <= 0) return std::nullopt;
  const auto lines = std::to_string(open_lines) + (open_lines == 1 ? " line" : " lines");
  return CloseQuestion{
      .title = std::string(config::package.name),
      .text = "An invoice with " + lines +
              " is open and not saved. Its pieces are out of stock until it is saved or its "
              "lines are removed.",
      .keep = "Keep it for next time",
      .back = "Go back",
  };
}

std::variant<long long, Refusal> open_lines_argument(const nlohmann::json& args) {
  const auto count = args.is_object() ? args.find("count") : args.end();
  if (count == args.end())
    return Refusal{"window.openLines needs count: a whole number of 0 or more, not nothing."};
  // JSON text gives whole numbers unsigned; a value made in C++ may be signed
  if (count->is_number_unsigned() &&
      count->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
    return static_cast<long long>(count->get<std::uint64_t>());
  // is_number_integer() is true for unsigned values too, so those are excluded: one above the int
  // limit goes on to the refusal, as do -1 and 2.0.
  if (count->is_number_integer() && !count->is_number_unsigned()) {
    const auto value = count->get<std::int64_t>();
    if (value >= 0 && value <= std::numeric_limits<int>::max())
      return static_cast<long long>(value);
  }
  return Refusal{"window.openLines needs count: a whole number of 0 or more, not " +
                 (count->is_number() ? "the number " + count->dump() : kind_of(*count)) + "."};
}

}  // namespace varnello
