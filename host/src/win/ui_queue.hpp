// The way back to the UI thread: tasks posted from any thread run there, in
// the order posted, from the message loop; dialogs (each a loop of its own)
// run there one per message, so that a dialog never holds up the tasks.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "win/windows.hpp"

namespace varnello::win {

class UiQueue {
 public:
  // A message-only window of the calling thread, the UI thread.
  UiQueue();
  UiQueue(const UiQueue&) = delete;
  UiQueue& operator=(const UiQueue&) = delete;
  ~UiQueue();

  // Runs `task` soon, never within this call; callable from any thread.
  void post(std::function<void()> task);
  // Runs `dialog` soon; from the UI thread only.
  void post_dialog(std::function<void()> dialog);

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l);

  HWND window_ = nullptr;
  std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
  std::deque<std::function<void()>> dialogs_;
};

}  // namespace varnello::win
