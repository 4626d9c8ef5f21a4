// The paper the page asks for its next print. The web view takes the paper
// from the print dialog's page setup, not from the printed page's CSS, so
// the page names the paper of its layout here just before it prints: A5, or
// an 80 mm receipt as long as what it prints. The host applies it to that
// one print only.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

#include "commands.hpp"

namespace varnello {

struct PaperSize {
  std::string name;  // a PWG name, e.g. "iso_a5"; for a custom size a name of ours
  std::string display_name;
  double width_mm = 0;
  double height_mm = 0;

  bool operator==(const PaperSize&) const = default;
};

// nullopt: the print dialog's own paper.
using PaperChoice = std::optional<PaperSize>;

// Bounds of a receipt's length: one line of text, and a long roll.
inline constexpr double shortest_receipt_mm = 20;
inline constexpr double longest_receipt_mm = 3000;

// Reads the arguments of "print.paper": {"paper": "default" | "a5"} or
// {"paper": "receipt80", "heightMm": <length in mm>}. Says why not for
// anything else.
std::variant<PaperChoice, Refusal> read_paper_request(const nlohmann::json& args);

}  // namespace varnello
