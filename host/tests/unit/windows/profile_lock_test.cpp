// One run per profile on Windows (under Wine): the named mutex and the
// request a later start sends the first run's window.
#include "win/profile_lock.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <random>
#include <thread>

#include "win/windows.hpp"

namespace varnello {
namespace {

// A profile folder no other test or run uses.
std::string fresh_profile() {
  return "C:\\users\\test\\AppData\\Local\\varnello\\profile-" +
         std::to_string(std::random_device{}());
}

// The first run's window, on a thread of its own with its own message loop,
// answering requests to come to the front and counting them.
class FirstRunWindow {
 public:
  explicit FirstRunWindow(const std::string& profile)
      : class_name_(win::profile_window_class(profile)), thread_([this] { run(); }) {
    ready_.get_future().wait();
  }
  ~FirstRunWindow() {
    if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
    thread_.join();
  }
  int presented() const { return presented_; }
  bool created() const { return window_ != nullptr; }

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == win::present_message()) {
      // NOLINTNEXTLINE(performance-no-int-to-ptr): Win32 passes pointers as integers
      ++reinterpret_cast<FirstRunWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA))->presented_;
      return win::presented;
    }
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, message, w, l);
  }

  void run() {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = class_name_.c_str();
    RegisterClassExW(&window_class);
    window_ = CreateWindowExW(0, class_name_.c_str(), L"varnello", WS_OVERLAPPEDWINDOW, 0, 0, 100,
                              100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window_) SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ready_.set_value();
    MSG message{};
    while (window_ && GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    UnregisterClassW(class_name_.c_str(), GetModuleHandleW(nullptr));
  }

  std::wstring class_name_;
  std::atomic<HWND> window_ = nullptr;
  std::atomic<int> presented_ = 0;
  std::promise<void> ready_;
  std::thread thread_;
};

TEST(ProfileLock, TheFirstRunClaimsALaterStartBringsItsWindowToTheFront) {
  const auto profile = fresh_profile();
  win::ProfileLock first;
  ASSERT_EQ(first.claim(profile), ProfileClaim::claimed);
  const FirstRunWindow window(profile);
  ASSERT_TRUE(window.created());

  win::ProfileLock later;
  EXPECT_EQ(later.claim(profile), ProfileClaim::shown_elsewhere);
  EXPECT_EQ(window.presented(), 1);
}

TEST(ProfileLock, AnotherProfileIsAnotherRun) {
  win::ProfileLock first;
  win::ProfileLock other;
  EXPECT_EQ(first.claim(fresh_profile()), ProfileClaim::claimed);
  EXPECT_EQ(other.claim(fresh_profile()), ProfileClaim::claimed);
}

TEST(ProfileLock, TheProfileIsFreeOnceTheFirstRunEnds) {
  const auto profile = fresh_profile();
  {
    win::ProfileLock first;
    ASSERT_EQ(first.claim(profile), ProfileClaim::claimed);
  }
  win::ProfileLock next;
  EXPECT_EQ(next.claim(profile), ProfileClaim::claimed);
}

TEST(ProfileLock, ARunWithNoWindowThatAnswersIsBusy) {
  const auto profile = fresh_profile();
  win::ProfileLock first;
  ASSERT_EQ(first.claim(profile), ProfileClaim::claimed);
  // It looks for the window for a few seconds before it gives up.
  const auto started = std::chrono::steady_clock::now();
  win::ProfileLock later;
  EXPECT_EQ(later.claim(profile), ProfileClaim::busy_elsewhere);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
}

TEST(ProfileLock, WindowClassesDifferByProfile) {
  EXPECT_EQ(win::profile_window_class("C:\\a"), win::profile_window_class("C:\\a"));
  EXPECT_NE(win::profile_window_class("C:\\a"), win::profile_window_class("C:\\b"));
}

}  // namespace
}  // namespace varnello
