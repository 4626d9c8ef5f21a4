// Runs the test build of varnello as a child process with a throwaway home
// folder, and reads the events its test hook reports (one JSON object a line
// on standard output; see the hook's description in shell_gtk.cpp).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnello::testing {

// A home folder of its own, with the XDG folders inside it, removed again at
// the end. WebKit writes outside its profile too, so nothing may touch the
// real home.
class ThrowawayHome {
 public:
  ThrowawayHome();
  ~ThrowawayHome();
  ThrowawayHome(const ThrowawayHome&) = delete;
  ThrowawayHome& operator=(const ThrowawayHome&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path data() const { return root_ / "data"; }
  std::filesystem::path profile() const { return data() / "com.kelvorashop.dev"; }
  // Names a Downloads folder in the user's folder settings and creates it.
  std::filesystem::path add_downloads_folder();
  // A file in the home folder holding `text`.
  std::filesystem::path write_file(const std::string& name, const std::string& text) const;

  // HOME and the XDG folders, pointed into this home.
  std::map<std::string, std::string> environment() const;

 private:
  std::filesystem::path root_;
};

using namespace std::chrono_literals;

class HostProcess {
 public:
  // Starts the program with the home's environment and `settings` (the hook's
  // VARNELLO_TEST_* variables) on top of this process's own.
  HostProcess(const ThrowawayHome& home, const std::map<std::string, std::string>& settings,
              bool with_display = true);
  ~HostProcess();
  HostProcess(const HostProcess&) = delete;
  HostProcess& operator=(const HostProcess&) = delete;

  // The first event named `name` (also among those read already), waiting at
  // most `timeout` for it.
  std::optional<nlohmann::json> wait_for(const std::string& name,
                                         std::chrono::milliseconds timeout = 30s);
  // Waits until `count` events named `name` have come.
  std::vector<nlohmann::json> wait_for_count(const std::string& name, std::size_t count,
                                             std::chrono::milliseconds timeout = 30s);
  // Every event read so far, in order.
  const std::vector<nlohmann::json>& events() const { return events_; }
  std::vector<nlohmann::json> events_named(const std::string& name) const;

  // Waits for the program to end by itself; its exit status, or nullopt when
  // it did not end in time (it is then killed).
  std::optional<int> wait_exit(std::chrono::milliseconds timeout = 30s);
  // Asks the program to end (SIGTERM), as a desktop session does at logout.
  std::optional<int> stop();

  // Which processes a hard kill ends.
  enum class Victims {
    program,     // the program alone; the web view's helpers notice and end by themselves
    everything,  // the program and its helpers at the same instant, as at a power cut
  };
  // Ends it with SIGKILL, as a crash or the out-of-memory killer would: no
  // handler runs, nothing is flushed.
  void kill_now(Victims victims);

  std::string error_output() const;
  pid_t pid() const { return pid_; }

 private:
  bool read_more(std::chrono::steady_clock::time_point deadline);

  pid_t pid_ = -1;
  int stdout_fd_ = -1;
  std::filesystem::path stderr_path_;
  std::string pending_;
  std::vector<nlohmann::json> events_;
  std::optional<int> exit_status_;
};

// Runs a shell command and returns what it printed.
std::string command_output(const std::string& command);

// A test hook script that drives the real page by its visible controls:
// the page's database helpers (ui/e2e/support/inventoryInPage.js) and the
// page driver (page_driver.js), then `script`.
std::string driven_script(std::string_view script);

}  // namespace varnello::testing
