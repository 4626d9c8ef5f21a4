// What the program needs from the platform's desktop web view: one window
// with its web view, the page's scheme, messages from page script, a message
// box and opening an address. One back end per platform (shell_gtk.cpp);
// everything platform-specific stays behind this interface.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app_config.hpp"
#include "print_paper.hpp"
#include "serving.hpp"
#include "window_icon.hpp"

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
};

enum class ProfileClaim {
  claimed,          // this run uses the profile
  shown_elsewhere,  // another run uses it and has brought its window to the front
  busy_elsewhere,   // another run uses it and does not answer; the user has been told
};

class Shell {
 public:
  using SchemeHandler = std::function<std::optional<Response>(std::string_view address)>;
  using MessageHandler = std::function<Reply(const PageMessage&)>;
  using NavigationHandler = std::function<NavigationVerdict(const Navigation&)>;
  using DownloadHandler = std::function<void(const DownloadOutcome&)>;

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

  // Creates the window and its web view, and starts loading the page.
  // Returns why it failed, if it did.
  virtual std::optional<std::string> create_window(const WindowSetup& setup) = 0;

  virtual void show_box(const MessageBox& box) = 0;
  // The paper of the page's next print (nullopt: the print dialog's own);
  // the print after it is back to the dialog's own.
  virtual void set_next_print_paper(PaperChoice paper) = 0;
  // Opens `address` with the system's default handler.
  virtual bool open_address(const std::string& address) = 0;

  // Runs the event loop until the window closes; the process's exit status.
  virtual int run() = 0;
};

struct ShellStart {
  std::unique_ptr<Shell> shell;
  std::string error;  // why there is no shell, e.g. no display
};

// The back end of this platform, started for the program `program_name`
// (the executable's name and window class) called `application_name`.
ShellStart make_platform_shell(std::string_view program_name, std::string_view application_name);

}  // namespace varnello
