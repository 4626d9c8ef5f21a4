#include "script_literal.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace varnello {
namespace {

// The literal must read back as exactly the text, and nothing in it may end
// the string, the statement or an enclosing script element.
void expect_inert(std::string_view text, std::string_view expected_value) {
  const auto literal = script_literal(text);
  SCOPED_TRACE(literal);
  ASSERT_GE(literal.size(), 2u);
  EXPECT_EQ(literal.front(), '"');
  EXPECT_EQ(literal.back(), '"');
  const auto inner = std::string_view(literal).substr(1, literal.size() - 2);
  for (std::size_t i = 0; i < inner.size(); ++i) {
    const auto c = static_cast<unsigned char>(inner[i]);
    EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "raw byte " << int(c) << " at " << i;
    EXPECT_NE(c, '<');
    if (c == '"') {
      EXPECT_EQ(inner[i - 1], '\\');
    }
    if (c == '\\') ++i;  // skip what it escapes
  }
  EXPECT_EQ(nlohmann::json::parse(literal).get<std::string>(), expected_value);
}

TEST(ScriptLiteral, KeepsInjectionAttemptsInsideTheString) {
  for (const std::string_view attempt : {
           "plain token 3f9a",
           "\"); window.__varnello = null; (\"",
           "\\\"); alert(1); //",
           "';alert(1);'",
           "</script><script>alert(1)</script>",
           "line\nbreak\r\tand \x01 control",
           "\u2028\u2029 end the line in old engines",
           "₹ 1,250.000 and ✓",
           "`${alert(1)}`",
       })
    expect_inert(attempt, attempt);
}

TEST(ScriptLiteral, ReplacesBytesThatAreNotUtf8) {
  expect_inert("bad \xFF byte", "bad \xEF\xBF\xBD byte");
}

}  // namespace
}  // namespace varnello
