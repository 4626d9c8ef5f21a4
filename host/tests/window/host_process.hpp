// Runs the test build of varnello as a child process with a throwaway home
// folder, and reads the events its test hook reports (one JSON object a line
// on standard output; see the hook's description in shell_gtk.cpp).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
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

// The hook's VARNELLO_TEST_* variables.
using HookSettings = std::map<std::string, std::string>;

// Starts the program on `home` with `script` written to `name` in the home
// as its test script, and leaves it running. Message boxes close as they
// come unless `settings` (on top) say otherwise.
std::unique_ptr<HostProcess> start_with_script(const ThrowawayHome& home, const std::string& name,
                                               const std::string& script,
                                               HookSettings settings = {});

// The value of the script that `host` runs, waiting `timeout` at most. A
// script that gave none fails the test, naming `what` it was for, with the
// events and error output of the program and whether the X server answers.
nlohmann::json script_result(HostProcess& host, std::chrono::milliseconds timeout = 60s,
                             std::string_view what = "the test");

// Runs `script` (as start_with_script) to its end and stops the program; its value.
nlohmann::json run_to_end(const ThrowawayHome& home, const std::string& name,
                          const std::string& script, HookSettings settings = {},
                          std::chrono::milliseconds timeout = 60s);

// A driven script's lines that put one customer, Asha (phone 111), and
// 1000 rings in stock into the profile.
extern const std::string_view small_shop_script;

// The small shop above, written into the profile by a run of its own.
void seed_small_shop(const ThrowawayHome& home);

// The X windows titled "varnello": the first one's id ("" for none), and how many.
std::string main_window_id();
int varnello_windows();

// The bytes of a file; "" when it cannot be read.
std::string file_text(const std::filesystem::path& path);

// A kill sweep: the program run again and again on one profile, each run
// first checking what the run before left, then starting one more piece of
// work (a save, a pick) and being killed a given time after its script
// answered: the program and its helpers at once, and the program alone, in
// turn. The last run only checks.
struct KillSweep {
  std::vector<int> delays_ms;  // after the script's answer, one per killed run
  // The lines of each run's script that set `check`, an object telling what
  // the profile holds; then, but in the last run, the lines that start the work.
  std::string check;
  std::string work;
  // How many pieces of work the profile holds, from a run's `check` (each
  // test checks its own invariants there); `run` counts from 0.
  std::function<int(const nlohmann::json& check, std::size_t run)> kept;
};

struct Kill {
  int delay_ms;
  bool kept;  // whether the killed run's work was found whole by the next
};

// Runs `sweep` on `home`: the outcome of each kill. Every kill keeps its
// work whole or leaves none of it; the test fails unless some kill came
// late enough to find the work under way (one was kept), as kills that all
// come before the work tests nothing.
std::vector<Kill> kill_at_increasing_delays(const ThrowawayHome& home, const KillSweep& sweep);

// How many of `kills` kept their work.
std::size_t count_kept(const std::vector<Kill>& kills);

// " 0:kept 2:not ...": each kill's delay and outcome, for a test's figures.
std::string describe(const std::vector<Kill>& kills);

}  // namespace varnello::testing
