#include "shell.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace varnello {
namespace {

TEST(Responder, AnswersOnceAndRefusesWhenDroppedUnanswered) {
  std::vector<Reply> sent;
  const auto sender = [&sent](const Reply& reply) { sent.push_back(reply); };
  {
    const Responder respond(sender);
    const auto copy = std::make_unique<Responder>(respond);  // as a command's later work keeps it
    EXPECT_FALSE(copy->answered());
    (*copy)({true, 42});
    respond({true, 43});
    EXPECT_TRUE(respond.answered());
  }
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], (Reply{true, 42}));

  // lost on the way: the last copy going answers
  sent.clear();
  {
    const Responder respond(sender);
    auto kept = std::make_unique<Responder>(respond);
  }
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FALSE(sent[0].ok);
  EXPECT_EQ(sent[0].value, "the host gave up on this call without an answer");
}

}  // namespace
}  // namespace varnello
