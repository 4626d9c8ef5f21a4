/*
 * Checks the numbered JSON envelope in both directions: read_numbered_message takes a reply number
 * and a body from text or gives nothing, and numbered_answer writes the number, the outcome and
 * the value back as JSON.
 */
#include "numbered_message.hpp"

#include <gtest/gtest.h>

namespace varnello {
namespace {

using nlohmann::json;

TEST(NumberedMessage, ReadsTheNumberAndTheBody) {
  const auto message =
      read_numbered_message(R"({"reply":7,"body":{"kind":"alert","text":"Saved"}})");
  ASSERT_TRUE(message);
  EXPECT_EQ(message->reply, 7u);
  EXPECT_EQ(message->body, (json{{"kind", "alert"}, {"text", "Saved"}}));
}

TEST(NumberedMessage, RefusesWhatIsNotOne) {
  // Both members are required, and the number must be a positive integer: 0, -1, 1.5 and the text
  // "1" are all refused.
  for (const char* text :
       {"", "not json", "[1]", R"({"body":{}})", R"({"reply":1})", R"({"reply":0,"body":{}})",
        R"({"reply":-1,"body":{}})", R"({"reply":1.5,"body":{}})", R"({"reply":"1","body":{}})"}) {
    EXPECT_FALSE(read_numbered_message(text)) << text;
  }
}

TEST(NumberedMessage, AnswersAreJsonThatNoTextCanBreakOutOf) {
  const auto text =
      numbered_answer(3, {false, "</script><script>alert(1)</script>\"}, \"ok\": true"});
  const auto parsed = json::parse(text);
  EXPECT_EQ(parsed["reply"], 3);
  EXPECT_EQ(parsed["ok"], false);
  EXPECT_EQ(parsed["value"], "</script><script>alert(1)</script>\"}, \"ok\": true");
  // Exactly reply, ok and value: the `"ok": true` inside the text stayed text and added no member.
  EXPECT_EQ(parsed.size(), 3u);
  // bytes that are not UTF-8 are replaced rather than failing the answer
  EXPECT_EQ(json::parse(numbered_answer(4, {true, std::string("\xff")}))["value"], "\xef\xbf\xbd");
}

}  // namespace
}  // namespace varnello
