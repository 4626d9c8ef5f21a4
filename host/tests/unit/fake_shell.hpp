// A Shell without a window, for what runs over one (the application, the
// backup service, the bridge's fuzz target): it records what the program
// asked of it, and runs what was posted to the UI loop on the test's own
// thread when the test pumps it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "shell.hpp"

namespace varnello::testing_support {

class FakeShell : public ShellWithHandlers {
 public:
  ProfileClaim claim_profile(std::string_view) override { return ProfileClaim::claimed; }
  std::optional<std::string> create_window(const WindowSetup& window) override {
    setup = window;
    return std::nullopt;
  }
  void show_box(const MessageBox& box) override { boxes.push_back(box); }
  void ask_before_close(std::optional<CloseQuestion> question) override {
    close_questions.push_back(std::move(question));
  }
  void set_next_print_paper(PaperChoice paper) override { papers.push_back(std::move(paper)); }
  bool open_address(const std::string& address) override {
    opened.push_back(address);
    return opener_works;
  }
  UserFolders user_folders() const override { return folders; }
  void post_to_ui(std::function<void()> task) override {
    {
      const std::scoped_lock lock(mutex_);
      posted_.push_back(std::move(task));
    }
    wake_.notify_one();
  }
  void choose_folder(const std::string& title, const std::string& start_folder,
                     FolderChosen chosen) override {
    chooser_titles.push_back(title);
    chooser_starts.push_back(start_folder);
    chooser = std::move(chosen);
  }
  int run() override { return 0; }

  // Runs what was posted to the UI loop, waiting for more, until `done`
  // holds or `timeout` has passed; whether it holds.
  bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
      std::function<void()> task;
      {
        std::unique_lock lock(mutex_);
        if (!wake_.wait_until(lock, deadline, [this] { return !posted_.empty(); })) return done();
        task = std::move(posted_.front());
        posted_.pop_front();
      }
      task();
    }
    return true;
  }

  // Sends `message` as the page would; the answer once it came, waiting at
  // most `timeout` for it, or nullopt.
  std::optional<Reply> ask(const PageMessage& page_message,
                           std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    const auto got = std::make_shared<std::optional<Reply>>();
    message(page_message, Responder([got](const Reply& reply) { *got = reply; }));
    pump_until([&] { return got->has_value(); }, timeout);
    return *got;
  }

  // The handlers the program set, which a test calls as the window would.
  const std::string& scheme_name = scheme_;
  SchemeHandler& serve = scheme_handler_;
  MessageHandler& message = message_handler_;
  NavigationHandler& navigate = navigation_handler_;
  DownloadHandler& downloaded = download_handler_;
  PlaceHandler& placed = place_handler_;
  std::optional<WindowSetup> setup;
  std::vector<MessageBox> boxes;
  std::vector<std::optional<CloseQuestion>> close_questions;
  std::vector<PaperChoice> papers;
  std::vector<std::string> opened;
  bool opener_works = true;
  // No folders the program may write to unless a test names some.
  UserFolders folders;
  std::vector<std::string> chooser_titles;
  std::vector<std::string> chooser_starts;
  FolderChosen chooser;  // the open chooser's answer, until a test gives it

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> posted_;
};

}  // namespace varnello::testing_support
