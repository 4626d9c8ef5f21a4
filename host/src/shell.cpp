// What every back end shares: the answer to a page's message.
#include "shell.hpp"

#include <utility>

namespace varnello {

struct Responder::Pending {
  explicit Pending(Send send) : send(std::move(send)) {}
  Pending(const Pending&) = delete;
  Pending& operator=(const Pending&) = delete;
  ~Pending() {
    if (send) send({false, "the host gave up on this call without an answer"});
  }
  Send send;  // empty once it has answered
};

Responder::Responder(Send send) : pending_(std::make_shared<Pending>(std::move(send))) {}

void Responder::operator()(const Reply& reply) const {
  if (!pending_->send) return;
  // Emptied before sending, so a sender that throws cannot answer twice.
  const Send send = std::exchange(pending_->send, nullptr);
  send(reply);
}

bool Responder::answered() const { return !pending_->send; }

}  // namespace varnello
