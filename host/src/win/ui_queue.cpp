/*
 * Runs callbacks on the UI thread through a message-only window: posting queues the callback and
 * then a message, and procedure() runs it when the message loop delivers that message. mutex_
 * guards tasks_, while dialogs_ has no lock and belongs to the UI thread.
 */
#include "win/ui_queue.hpp"

#include <utility>

namespace varnello::win {

namespace {

constexpr UINT run_tasks = WM_APP + 1;
constexpr UINT run_dialog = WM_APP + 2;
constexpr wchar_t class_name[] = L"varnello.tasks";

}  // namespace

UiQueue::UiQueue() {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = class_name;
  RegisterClassExW(&window_class);  // fails harmlessly when registered already
  window_ = CreateWindowExW(0, class_name, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleW(nullptr), this);
}

UiQueue::~UiQueue() {
  if (window_) DestroyWindow(window_);
}

void UiQueue::post(std::function<void()> task) {
  {
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  PostMessageW(window_, run_tasks, 0, 0);
}

void UiQueue::post_dialog(std::function<void()> dialog) {
  dialogs_.push_back(std::move(dialog));
  PostMessageW(window_, run_dialog, 0, 0);
}

LRESULT CALLBACK UiQueue::procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): Win32 passes pointers as integers
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  // NOLINTNEXTLINE(performance-no-int-to-ptr): Win32 passes pointers as integers
  auto* self = reinterpret_cast<UiQueue*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self && message == run_tasks) {
    std::deque<std::function<void()>> tasks;
    {
      const std::lock_guard lock(self->mutex_);
      // The swap takes all that is queued: after three quick posts the first message can run three
      // tasks and the other two find none. Running them outside the lock lets a task post again.
      tasks.swap(self->tasks_);
    }
    for (auto& task : tasks) task();
    return 0;
  }
  if (self && message == run_dialog && !self->dialogs_.empty()) {
    // Each dialog runs a loop of its own; dialogs posted meanwhile stack on it.
    auto dialog = std::move(self->dialogs_.front());
    // Taken off the queue before it runs, as its own loop can re-enter here and must find the next
    // dialog.
    self->dialogs_.pop_front();
    dialog();
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

}  // namespace varnello::win
