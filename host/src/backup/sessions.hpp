// The backups being written or read, each known to the page by a number. A
// number is never given twice, so a late message about a finished session
// finds nothing rather than another session.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

namespace varnello {

template <typename Session>
class Sessions {
 public:
  using Handle = std::uint64_t;

  // Keeps `session`; its number (never 0).
  Handle add(Session session) {
    sessions_.emplace(++last_, std::move(session));
    return last_;
  }

  // The session numbered `handle`, or nullptr.
  Session* find(Handle handle) {
    const auto found = sessions_.find(handle);
    return found == sessions_.end() ? nullptr : &found->second;
  }

  // Ends the session (an unfinished backup is abandoned). False if there is
  // none of that number.
  bool remove(Handle handle) { return sessions_.erase(handle) == 1; }

  std::size_t size() const { return sessions_.size(); }

  // The number of the session begun first of those still kept; 0 for none.
  Handle oldest() const { return sessions_.empty() ? 0 : sessions_.begin()->first; }

 private:
  Handle last_ = 0;
  std::map<Handle, Session> sessions_;
};

}  // namespace varnello
