/*
 * Checks the question asked when the window closes over an unsaved invoice, and the reading of the
 * line count from the page's arguments. A count of zero or less asks nothing.
 */
#include "close_question.hpp"

#include <gtest/gtest.h>

namespace varnello {
namespace {

using nlohmann::json;

TEST(CloseQuestion, AsksOnlyWithLinesOpen) {
  EXPECT_FALSE(close_question(0));
  EXPECT_FALSE(close_question(-1));
  const auto one = close_question(1);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->text,
            "An invoice with 1 line is open and not saved. Its pieces are out of stock until it "
            "is saved or its lines are removed.");
  EXPECT_EQ(one->keep, "Keep it for next time");
  EXPECT_EQ(one->back, "Go back");
  EXPECT_EQ(one->title, "kelvora_shop_management_software");
  // Only "line" takes the plural; the verb belongs to "invoice" and stays "is".
  EXPECT_EQ(close_question(12)->text,
            "An invoice with 12 lines is open and not saved. Its pieces are out of stock until it "
            "is saved or its lines are removed.");
}

TEST(CloseQuestion, TakesAWholeCountOfZeroOrMore) {
  EXPECT_EQ(std::get<long long>(open_lines_argument(json{{"count", 3}})), 3);
  EXPECT_EQ(std::get<long long>(open_lines_argument(json{{"count", 0}, {"other", 1}})), 0);
  // Minus zero equals 0 and is accepted.
  EXPECT_EQ(std::get<long long>(open_lines_argument(json::parse(R"({"count":-0})"))), 0);
  // The second text of a pair ends the refusal. A fraction such as 2.5 is refused rather than
  // rounded, and 1e300 would not fit a long long.
  const std::vector<std::pair<json, std::string>> refused{
      {json::object(), "nothing"},
      {json::array(), "nothing"},
      {json{{"count", -1}}, "the number -1"},
      {json{{"count", 2.5}}, "the number 2.5"},
      {json{{"count", 1e300}}, "the number 1e+300"},
      {json{{"count", "3"}}, "a text"},
      {json{{"count", nullptr}}, "null"},
  };
  for (const auto& [args, found] : refused)
    EXPECT_EQ(std::get<Refusal>(open_lines_argument(args)).text,
              "window.openLines needs count: a whole number of 0 or more, not " + found + ".")
        << args;
}

}  // namespace
}  // namespace varnello
