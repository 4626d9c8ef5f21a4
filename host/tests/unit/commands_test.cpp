/*
 * Sends a table of calls through dispatch_command and compares the outcome word for word, be it an
 * Answer or a Refusal. The command's name is looked at first: an unknown one is reported as not
 * found even when the arguments are empty too. Then the name argument must be present and be a
 * text.
 */
#include "commands.hpp"

#include <gtest/gtest.h>

namespace varnello {
namespace {

using nlohmann::json;

struct Call {
  std::string_view name;
  json args;
  bool answered;
  std::string text;  // the answer or the refusal
};

void PrintTo(const Call& call, std::ostream* out) { *out << call.name << " " << call.args.dump(); }

class CommandTest : public testing::TestWithParam<Call> {};

TEST_P(CommandTest, AnswersOrRefusesWithTheExactText) {
  const auto& call = GetParam();
  const auto outcome = dispatch_command(call.name, call.args);
  if (call.answered) {
    // The streamed std::get runs only when the assertion fails, which is when the outcome holds a
    // Refusal.
    ASSERT_TRUE(std::holds_alternative<Answer>(outcome)) << std::get<Refusal>(outcome).text;
    EXPECT_EQ(std::get<Answer>(outcome).value, json(call.text));
  } else {
    ASSERT_TRUE(std::holds_alternative<Refusal>(outcome));
    EXPECT_EQ(std::get<Refusal>(outcome).text, call.text);
  }
}

const std::string greeting_end = "! This greeting comes from varnello's native host!";
// Shared by the rows where no such key can be found: an empty object, null, an array and a key
// spelled "Name".
const std::string missing_name =
    "invalid args `name` for command `greet`: command greet missing required key name";

// A braced list of pairs that start with a text becomes a JSON object, so {{"name", "Asha"}} is
// {"name":"Asha"}. Arrays and empty objects are spelled out with json::array and json::object to
// avoid that guess.
INSTANTIATE_TEST_SUITE_P(
    Greet, CommandTest,
    testing::Values(
        Call{"greet", {{"name", "Asha"}}, true, "Hello, Asha" + greeting_end},
        Call{"greet", {{"name", ""}}, true, "Hello, " + greeting_end},
        Call{"greet",
             {{"name", "Zoë \"the\" jeweller"}},
             true,
             "Hello, Zoë \"the\" jeweller" + greeting_end},
        // Further members are ignored.
        Call{"greet", {{"name", "Asha"}, {"shop", 7}}, true, "Hello, Asha" + greeting_end},
        // The name is compared exactly.
        Call{"Greet", {{"name", "Asha"}}, false, "command Greet not found"},
        Call{"GREET", {{"name", "Asha"}}, false, "command GREET not found"},
        Call{"greet ", {{"name", "Asha"}}, false, "command greet  not found"},
        Call{"", json::object(), false, "command  not found"},
        Call{"plugin:fs|read_file", json::object(), false, "command plugin:fs|read_file not found"},
        // The argument is required, and must be a text.
        Call{"greet", json::object(), false, missing_name},
        Call{"greet", nullptr, false, missing_name},
        Call{"greet", json::array({"Asha"}), false, missing_name},
        Call{"greet", {{"Name", "Asha"}}, false, missing_name},
        Call{"greet",
             {{"name", 5}},
             false,
             "invalid args `name` for command `greet`: key name holds a number, but a text was "
             "expected"},
        Call{"greet",
             {{"name", nullptr}},
             false,
             "invalid args `name` for command `greet`: key name holds null, but a text was "
             "expected"},
        Call{"greet",
             {{"name", {{"first", "Asha"}}}},
             false,
             "invalid args `name` for command `greet`: key name holds an object, but a text was "
             "expected"}));

}  // namespace
}  // namespace varnello
