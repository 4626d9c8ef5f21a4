/*
 * Feeds JSON arguments to read_paper_request, which gives back either a PaperChoice or a Refusal
 * with a text for the caller. The first test takes the choice out and compares sizes; the second
 * expects the refusal and compares its full wording, so a changed message has to be changed here
 * too.
 */
#include "print_paper.hpp"

#include <gtest/gtest.h>

namespace varnello {
namespace {

using nlohmann::json;

TEST(PrintPaper, EachPaperOfTheLayouts) {
  // std::get throws when the request was refused, which fails the test at that point.
  const auto read = [](const json& args) {
    return std::get<PaperChoice>(read_paper_request(args));
  };
  // The default paper is an accepted choice that holds no size, which differs from a Refusal.
  EXPECT_EQ(read({{"paper", "default"}}), std::nullopt);
  EXPECT_EQ(read({{"paper", "a5"}}), (PaperSize{"iso_a5", "A5", 148, 210}));
  EXPECT_EQ(read({{"paper", "receipt80"}, {"heightMm", 143}}),
            (PaperSize{"varnello_receipt_80mm", "Receipt 80 mm", 80, 143}));
  // a part of a millimetre is rounded up, so nothing is cut off
  EXPECT_EQ(read({{"paper", "receipt80"}, {"heightMm", 142.2}})->height_mm, 143);
  // Both ends of the range, 20 and 3000, are themselves allowed.
  EXPECT_EQ(read({{"paper", "receipt80"}, {"heightMm", 20}})->height_mm, 20);
  EXPECT_EQ(read({{"paper", "receipt80"}, {"heightMm", 3000}})->height_mm, 3000);
  // further members are ignored
  EXPECT_EQ(read({{"paper", "a5"}, {"heightMm", 5}})->name, "iso_a5");
}

// Paper names match by exact case, so "A5" is unknown. The limits apply to the length as given:
// 3000.5 is refused and quoted unrounded. A value like -1e308 has to be refused before any
// conversion to int, which could not hold it.
TEST(PrintPaper, RefusesWhatIsNoPaperOfOurs) {
  const std::vector<std::pair<json, std::string>> cases{
      {json::object(), "print.paper needs the paper's name: default, a5 or receipt80"},
      {nullptr, "print.paper needs the paper's name: default, a5 or receipt80"},
      {{{"paper", 5}}, "print.paper needs the paper's name: default, a5 or receipt80"},
      {{{"paper", "A5"}}, "print.paper knows no paper \"A5\": default, a5 or receipt80"},
      {{{"paper", "a4"}}, "print.paper knows no paper \"a4\": default, a5 or receipt80"},
      {{{"paper", "receipt80"}},
       "print.paper needs the receipt's length in millimetres (heightMm)"},
      {{{"paper", "receipt80"}, {"heightMm", "143"}},
       "print.paper needs the receipt's length in millimetres (heightMm)"},
      {{{"paper", "receipt80"}, {"heightMm", 19}}, "a receipt is 20 to 3000 mm long, not 19 mm"},
      {{{"paper", "receipt80"}, {"heightMm", 3000.5}},
       "a receipt is 20 to 3000 mm long, not 3000.5 mm"},
      {{{"paper", "receipt80"}, {"heightMm", -1e308}},
       "a receipt is 20 to 3000 mm long, not -1e+308 mm"},
  };
  for (const auto& [args, refusal] : cases) {
    const auto read = read_paper_request(args);
    ASSERT_TRUE(std::holds_alternative<Refusal>(read)) << args;
    EXPECT_EQ(std::get<Refusal>(read).text, refusal) << args;
  }
}

}  // namespace
}  // namespace varnello
