/*
 * Runs calls through a CommandTable holding the greet command and compares each reply with the
 * exact text the page would get. Every parameterised case builds a fresh table, registers greet,
 * dispatches one call and catches the Reply through a Responder callback. A separate test covers
 * the table itself: whether a command answers at once or later, that a name is taken once, and
 * what becomes of a call its handler abandons.
 */
#include "commands.hpp"

#include <gtest/gtest.h>

#include "command_table.hpp"

namespace varnello {
namespace {

using nlohmann::json;

struct Call {
  std::string_view name;
  json args;
  bool answered;
  std::string text;  // the answer or the refusal
};

// GoogleTest finds this by argument-dependent lookup, so a failing case shows its command and
// arguments.
void PrintTo(const Call& call, std::ostream* out) { *out << call.name << " " << call.args.dump(); }

class CommandTest : public testing::TestWithParam<Call> {};

TEST_P(CommandTest, AnswersOrRefusesWithTheExactText) {
  const auto& call = GetParam();
  CommandTable table;
  add_greeting(table);
  std::optional<Reply> got;
  // The callback writes to a local by reference, so the reply has to come while this test is still
  // running.
  table.dispatch(call.name, call.args, Responder([&got](const Reply& reply) { got = reply; }));
  // An assertion rather than an expectation, because the next line dereferences the optional.
  ASSERT_TRUE(got) << "greet answers at once";
  EXPECT_EQ(*got, (Reply{call.answered, call.text}));
}

TEST(CommandTable, KnowsHowEachCommandAnswersAndTakesEachNameOnce) {
  CommandTable table;
  add_greeting(table);
  // This handler returns without touching its Responder, which the last check below relies on.
  table.add("files.later", CommandTable::Later([](const json&, const Responder&) {}));
  EXPECT_EQ(table.answers("greet"), Answered::at_once);
  EXPECT_EQ(table.answers("files.later"), Answered::later);
  // The trailing space makes it another name, and an unknown name yields nullopt.
  EXPECT_EQ(table.answers("greet "), std::nullopt);
  // Registering greet a second time throws instead of replacing the first handler.
  EXPECT_THROW(add_greeting(table), std::logic_error);

  // A handler that lets its Responder go unanswered still settles the call.
  std::optional<Reply> got;
  table.dispatch("files.later", json::object(),
                 Responder([&got](const Reply& reply) { got = reply; }));
  // An empty optional never equals a Reply, so this also fails if no reply came by the time
  // dispatch returned.
  EXPECT_EQ(got, (Reply{false, "the host gave up on this call without an answer"}));
}

const std::string greeting_end = "! This greeting comes from varnello's native host!";
// Shared by the cases with no usable `name` member: an empty object, null, an array, and the key
// spelled `Name`.
const std::string missing_name =
    "invalid args `name` for command `greet`: command greet missing required key name";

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
