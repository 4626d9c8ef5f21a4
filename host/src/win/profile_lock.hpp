// One run per profile folder, on Windows: the run that uses the profile holds
// a named mutex named after the folder, and its window has a class named
// after it too. A later start finds the mutex taken, finds that window, and
// asks it (a registered message) to come to the front.
#pragma once

#include <string>
#include <string_view>

#include "shell.hpp"

namespace varnello::win {

class ProfileLock {
 public:
  ProfileLock() = default;
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;
  ~ProfileLock();

  // Makes this run the one that uses `profile_folder` (a full path), or has
  // the run that does bring its window to the front. That run may still be
  // starting, so its window is looked for a few seconds.
  ProfileClaim claim(std::string_view profile_folder);

 private:
  void* mutex_ = nullptr;  // held while this run uses the profile
};

// The class of the window of the run that uses `profile_folder`.
std::wstring profile_window_class(std::string_view profile_folder);

// The message a later start sends that window, and the answer the window
// gives once it is in front.
unsigned present_message();
inline constexpr long long presented = 0x7072657365;  // "prese"

}  // namespace varnello::win
