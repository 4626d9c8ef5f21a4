#include "win/profile_lock.hpp"

#include "single_instance.hpp"
#include "win/text.hpp"
#include "win/windows.hpp"

namespace varnello::win {

namespace {

// "varnello/profile/<hash>" with characters a kernel object's name takes.
std::wstring profile_name(std::string_view profile_folder) {
  auto name = widen(instance_socket_name(profile_folder));
  for (auto& c : name)
    if (c == L'/') c = L'.';
  return name;
}

// How long a later start looks for the window of a run that is starting.
constexpr int window_attempts = 100;
constexpr DWORD attempt_pause_ms = 100;
// How long a window that was found has to answer.
constexpr UINT answer_timeout_ms = 5000;

}  // namespace

std::wstring profile_window_class(std::string_view profile_folder) {
  return profile_name(profile_folder) + L".window";
}

unsigned present_message() {
  static const UINT message = RegisterWindowMessageW(L"varnello.present");
  return message;
}

ProfileLock::~ProfileLock() {
  if (mutex_) CloseHandle(mutex_);
}

ProfileClaim ProfileLock::claim(std::string_view profile_folder) {
  if (mutex_) return ProfileClaim::claimed;
  // Local\: one per user session, as the profile folder is the user's.
  const auto mutex_name = L"Local\\" + profile_name(profile_folder);
  HANDLE mutex = CreateMutexW(nullptr, FALSE, mutex_name.c_str());
  const DWORD created = GetLastError();
  if (mutex && created != ERROR_ALREADY_EXISTS) {
    mutex_ = mutex;
    return ProfileClaim::claimed;
  }
  if (mutex) CloseHandle(mutex);

  const auto window_class = profile_window_class(profile_folder);
  for (int attempt = 0; attempt < window_attempts; ++attempt) {
    if (HWND window = FindWindowW(window_class.c_str(), nullptr)) {
      // Lets that run take the foreground, which this start (just begun by
      // the user) holds.
      DWORD process = 0;
      GetWindowThreadProcessId(window, &process);
      AllowSetForegroundWindow(process);
      DWORD_PTR answer = 0;
      const bool answered =
          SendMessageTimeoutW(window, present_message(), 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                              answer_timeout_ms, &answer) != 0;
      return answered && static_cast<long long>(answer) == presented ? ProfileClaim::shown_elsewhere
                                                                     : ProfileClaim::busy_elsewhere;
    }
    Sleep(attempt_pause_ms);
  }
  return ProfileClaim::busy_elsewhere;
}

}  // namespace varnello::win
