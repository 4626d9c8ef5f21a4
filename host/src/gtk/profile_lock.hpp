// One run per profile folder, on Linux: the run that uses the profile listens
// on a socket in the abstract namespace named after the folder; a later start
// finds it there and asks it to bring its window to the front.
#pragma once

#include <gio/gio.h>

#include <functional>
#include <string_view>

#include "gtk/owned.hpp"
#include "shell.hpp"

namespace varnello {

class ProfileLock {
 public:
  // Makes this run the one that uses `profile_folder_name` (below the user's
  // data folder), or has the run that does show its window. Once claimed,
  // `present` is called, on the UI loop, each time a later start asks for
  // the window.
  ProfileClaim claim(std::string_view profile_folder_name, std::function<void()> present);

 private:
  void answer_later_start(GSocketConnection* connection);

  std::function<void()> present_;
  Owned<GSocketService> later_starts_;  // listens while this run uses the profile
};

}  // namespace varnello
