/*
 * Turns the page's JSON arguments into a paper size, an empty choice for the dialog's own paper,
 * or a refusal with its reason. Only the receipt needs a second argument, its length.
 */
#include "print_paper.hpp"

#include <cmath>

namespace varnello {

std::variant<PaperChoice, Refusal> read_paper_request(const nlohmann::json& args) {
  const auto paper = args.is_object() ? args.find("paper") : args.end();
  if (!args.is_object() || paper == args.end() || !paper->is_string())
    return Refusal{"print.paper needs the paper's name: default, a5 or receipt80"};
  const auto name = paper->get<std::string>();
  if (name == "default") return PaperChoice{};
  if (name == "a5") return PaperChoice{PaperSize{"iso_a5", "A5", 148, 210}};
  if (name == "receipt80") {
    const auto height = args.find("heightMm");
    if (height == args.end() || !height->is_number() || !std::isfinite(height->get<double>()))
      return Refusal{"print.paper needs the receipt's length in millimetres (heightMm)"};
    // Rounded up to whole millimetres so the paper is never shorter than asked, and checked
    // afterwards: 19.2 becomes 20 and passes, 3000.1 becomes 3001 and is refused.
    const double length = std::ceil(height->get<double>());
    if (length < shortest_receipt_mm || length > longest_receipt_mm)
      return Refusal{"a receipt is 20 to 3000 mm long, not " + height->dump() + " mm"};
    return PaperChoice{PaperSize{"varnello_receipt_80mm", "Receipt 80 mm", 80, length}};
  }
  return Refusal{"print.paper knows no paper \"" + name + "\": default, a5 or receipt80"};
}

}  // namespace varnello
