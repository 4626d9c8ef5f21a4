// What the program needs from the platform's desktop web view: the profile
// folder claimed by one run at a time, one window with its web view and its
// place between starts, the page's scheme, messages from page script and
// their answers, a say over navigation, downloads and where they went, a
// message box, the question before closing on an invoice not saved, the
// paper of the next print, opening an address, the user's folders, a
// folder chooser, and a way back to the UI loop from a worker thread. One
// back end per platform (shell_gtk.cpp on Linux, shell_webview2.cpp on
// Windows); everything platform-specific stays behind this interface. What
// the page's commands do is the program's own, not the shell's
// (command_table.hpp).
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app_config.hpp"
#include "close_question.hpp"
#include "print_paper.hpp"
#include "serving.hpp"
#include "window_icon.hpp"
#include "window_place.hpp"

// <windows.h> defines MessageBox as a macro; here it is the program's own.
#ifdef MessageBox
#undef MessageBox
#endif

namespace varnello {

// A message that the start-up script posted, with the address of the page
// (the web view's main frame) it came from.
struct PageMessage {
  std::string sender_address;
  nlohmann::json body;
};

// The answer to a message: the value when `ok`, otherwise the refusal (a text).
struct Reply {
  bool ok = true;
  nlohmann::json value;
  bool operator==(const Reply&) const = default;
};

// The way back to the page for one message, to be used on the UI loop, at
// once or later (after a folder chooser, or file work on a worker). Copies
// share it; it answers once, and later answers are dropped. When the last
// copy goes unanswered it refuses, so the page's promise always settles.
class Responder {
 public:
  using Send = std::function<void(const Reply&)>;
  explicit Responder(Send send);
  void operator()(const Reply& reply) const;
  bool answered() const;

 private:
  struct Pending;
  std::shared_ptr<Pending> pending_;
};

// The user's folders, as the desktop names them.
struct UserFolders {
  std::optional<std::string> documents;  // none when the desktop names none
  std::string home;
  std::string config;  // where programs keep their settings
  // Where the web view keeps a program's data: its profile folder (the
  // shop's records) is below it. Empty when the desktop names none.
  std::string data = {};
};

struct Navigation {
  std::string address;
  bool new_window = false;    // the page asked for another window
  bool user_gesture = false;  // the user clicked, rather than script navigating
};

enum class NavigationVerdict { allow, refuse, download };

// An information box with one OK button, modal to the window. It never blocks
// the caller or the page.
struct MessageBox {
  std::string title;
  std::string text;
};

struct DownloadOutcome {
  bool saved = false;
  std::string path;   // where the file is (or would have been)
  std::string error;  // why it failed, when it did
};

struct WindowSetup {
  WindowOptions options;
  std::string start_address;
  std::string startup_script;       // added to the main frame of every page before it runs
  std::string profile_folder_name;  // below the user's data and cache folders
  Icon icon;
  // Where the window was last closed; none: the options' size, centred.
  std::optional<WindowPlace> place;
};

enum class ProfileClaim {
  claimed,          // this run uses the profile
  shown_elsewhere,  // another run uses it and has brought its window to the front
  busy_elsewhere,   // another run uses it and does not answer; the user has been told
};

class Shell {
 public:
  using SchemeHandler = std::function<std::optional<Response>(std::string_view address)>;
  using MessageHandler = std::function<void(const PageMessage&, Responder)>;
  using NavigationHandler = std::function<NavigationVerdict(const Navigation&)>;
  using DownloadHandler = std::function<void(const DownloadOutcome&)>;
  using FolderChosen = std::function<void(std::optional<std::string> folder)>;
  using PlaceHandler = std::function<void(const WindowPlace&)>;

  virtual ~Shell() = default;

  // Makes this run the one that uses the profile folder `profile_folder_name`
  // (below the user's data folder). When another run already uses it, asks
  // that one to bring its window to the front: this run then ends without a
  // window of its own.
  virtual ProfileClaim claim_profile(std::string_view profile_folder_name) = 0;

  // Handlers are set before the window is created.
  virtual void serve_scheme(std::string_view scheme, SchemeHandler handler) = 0;
  virtual void on_message(MessageHandler handler) = 0;
  virtual void on_navigation(NavigationHandler handler) = 0;
  virtual void on_download(DownloadHandler handler) = 0;
  // Told where the window is once it has come to rest after a move, a
  // resize or a change of state, and where it was as it closes.
  virtual void on_window_place(PlaceHandler handler) = 0;

  // Creates the window and its web view, and starts loading the page.
  // Returns why it failed, if it did.
  virtual std::optional<std::string> create_window(const WindowSetup& setup) = 0;

  virtual void show_box(const MessageBox& box) = 0;
  // What to ask when the user closes the window; none: it closes at once.
  // The question is asked modal to the window, and only its first answer
  // closes the window; a stop asked by the desktop (SIGTERM) never asks.
  virtual void ask_before_close(std::optional<CloseQuestion> question) = 0;
  // The paper of the page's next print (nullopt: the print dialog's own);
  // the print after it is back to the dialog's own.
  virtual void set_next_print_paper(PaperChoice paper) = 0;
  // Opens `address` with the system's default handler.
  virtual bool open_address(const std::string& address) = 0;

  virtual UserFolders user_folders() const = 0;
  // Runs `task` on the UI loop, soon, never within this call; callable from
  // any thread. Tasks posted from one thread run in the order posted.
  virtual void post_to_ui(std::function<void()> task) = 0;
  // Lets the user choose a folder with the platform's folder chooser, modal
  // to the window, opened at `start_folder` if it exists, and returns at
  // once. `chosen` gets the folder, or nullopt when the user cancelled, on
  // the UI loop.
  virtual void choose_folder(const std::string& title, const std::string& start_folder,
                             FolderChosen chosen) = 0;

  // Runs the event loop until the window closes; the process's exit status.
  virtual int run() = 0;
};

// A back end's keeping of the handlers the program sets, which it calls as
// the window runs: every back end derives from this.
class ShellWithHandlers : public Shell {
 public:
  void serve_scheme(std::string_view scheme, SchemeHandler handler) final {
    scheme_ = scheme;
    scheme_handler_ = std::move(handler);
  }
  void on_message(MessageHandler handler) final { message_handler_ = std::move(handler); }
  void on_navigation(NavigationHandler handler) final { navigation_handler_ = std::move(handler); }
  void on_download(DownloadHandler handler) final { download_handler_ = std::move(handler); }
  void on_window_place(PlaceHandler handler) final { place_handler_ = std::move(handler); }

 protected:
  std::string scheme_;
  SchemeHandler scheme_handler_;
  MessageHandler message_handler_;
  NavigationHandler navigation_handler_;
  DownloadHandler download_handler_;
  PlaceHandler place_handler_;
};

struct ShellStart {
  std::unique_ptr<Shell> shell;
  std::string error;  // why there is no shell, e.g. no display
};

// Tells the user why the program could not start: on the standard error
// stream, and on Windows, where the user never sees that stream, in a
// message box too.
void tell_start_failure(const std::string& text);

// The back end of this platform, started for the program `program_name`
// (the executable's name and window class) called `application_name`.
ShellStart make_platform_shell(std::string_view program_name, std::string_view application_name);

}  // namespace varnello
