/*
 * Runs the program under test as a child process in a temporary home and turns the lines of its
 * standard output into JSON events. The waiting calls all read the pipe through read_more, which
 * appends to one list of events that is searched but never emptied, so an event read while waiting
 * for another is still found later. Once the child has been reaped its status is stored, and later
 * calls use that instead of its pid. The free functions build on this to run page scripts, fill a
 * small shop and repeat kills at chosen delays.
 */
#include "host_process.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <thread>

// POSIX leaves the declaration of environ to the program that uses it.
extern char** environ;

namespace varnello::testing {

namespace fs = std::filesystem;

ThrowawayHome::ThrowawayHome() {
  std::string pattern = (fs::temp_directory_path() / "varnello-home-XXXXXX").string();
  // mkdtemp writes the name it chose over the X's in place, so pattern holds the real path
  // afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
  root_ = pattern;
  for (const auto* folder : {"data", "cache", "config", "runtime"})
    fs::create_directory(root_ / folder);
  // The XDG rules want the runtime folder open to its owner alone.
  fs::permissions(root_ / "runtime", fs::perms::owner_all);
}

ThrowawayHome::~ThrowawayHome() {
  // With an error code remove_all does not throw on a failed removal, which would end the tests
  // from inside a destructor; the folder is just left behind.
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

fs::path ThrowawayHome::add_downloads_folder() {
  // $HOME is written as it stands: the reader of the file expands it, and environment() points
  // HOME at this root.
  std::ofstream(root_ / "config" / "user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n";
  fs::create_directory(root_ / "Downloads");
  return root_ / "Downloads";
}

fs::path ThrowawayHome::write_file(const std::string& name, const std::string& text) const {
  std::ofstream(root_ / name, std::ios::binary) << text;
  return root_ / name;
}

std::map<std::string, std::string> ThrowawayHome::environment() const {
  return {
      {"HOME", root_.string()},
      {"XDG_DATA_HOME", (root_ / "data").string()},
      {"XDG_CACHE_HOME", (root_ / "cache").string()},
      {"XDG_CONFIG_HOME", (root_ / "config").string()},
      {"XDG_RUNTIME_DIR", (root_ / "runtime").string()},
      {"NO_AT_BRIDGE", "1"},
      {"GSETTINGS_BACKEND", "memory"},
  };
}

// The environment is built in layers and the later one wins: what the tests inherited, then the
// home's folders, then the settings of this test.
HostProcess::HostProcess(const ThrowawayHome& home,
                         const std::map<std::string, std::string>& settings, bool with_display) {
  std::map<std::string, std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const auto equals = text.find('=');
    // Hooks set in the shell that runs the tests must not reach the program; only the settings can
    // bring a VARNELLO_ name in.
    if (equals == std::string::npos || text.starts_with("VARNELLO_")) continue;
    environment[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : home.environment()) environment[name] = value;
  for (const auto& [name, value] : settings) environment[name] = value;
  // Done last, so that neither the inherited values nor the settings can bring a display back.
  if (!with_display) {
    environment.erase("DISPLAY");
    environment.erase("WAYLAND_DISPLAY");
  }
  std::vector<std::string> entries;
  entries.reserve(environment.size());
  for (const auto& [name, value] : environment)
    entries.emplace_back(name).append("=").append(value);
  std::vector<char*> envp;
  envp.reserve(entries.size() + 1);
  // These pointers reach into the strings of entries, which must not change or move until execve.
  // All of it is built before the fork, leaving only plain system calls to the child.
  for (auto& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);

  // The pid and the object's address keep apart the logs of hosts that are alive together on one
  // home.
  stderr_path_ = home.root() / ("stderr-" + std::to_string(::getpid()) + "-" +
                                std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".log");
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  const int stderr_fd = open(stderr_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  char executable[] = VARNELLO_EXECUTABLE;
  char* argv[] = {executable, nullptr};
  pid_ = fork();
  if (pid_ == 0) {
    // a group of its own, which the web view's helper processes join, so a
    // test can end them all at once
    setpgid(0, 0);
    // dup2 clears close-on-exec on the copies, so the program inherits these two while the
    // original descriptors close at execve.
    dup2(pipe_fds[1], STDOUT_FILENO);
    dup2(stderr_fd, STDERR_FILENO);
    execve(executable, argv, envp.data());
    // _exit skips the exit handlers and buffered output copied from the test process. A program
    // that could not be started thus shows up as exit status 127.
    _exit(127);
  }
  // While the parent held a write end of its own, reading would never come to an end of file.
  close(pipe_fds[1]);
  close(stderr_fd);
  stdout_fd_ = pipe_fds[0];
  if (pid_ < 0) throw std::runtime_error("cannot start " + std::string(executable));
}

HostProcess::~HostProcess() {
  if (!exit_status_) stop();
  if (stdout_fd_ >= 0) close(stdout_fd_);
}

// True means that some bytes came, not that an event is complete. False means that the time is up
// or the output has ended; after the end stdout_fd_ is -1 and further calls return at once.
bool HostProcess::read_more(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  if (left.count() <= 0 || stdout_fd_ < 0) return false;
  pollfd waiting{stdout_fd_, POLLIN, 0};
  if (poll(&waiting, 1, static_cast<int>(left.count())) <= 0) return false;
  std::array<char, 4096> buffer;
  const auto got = read(stdout_fd_, buffer.data(), buffer.size());
  if (got <= 0) {
    close(stdout_fd_);
    stdout_fd_ = -1;
    return false;
  }
  pending_.append(buffer.data(), static_cast<std::size_t>(got));
  // Only whole lines are parsed and the rest waits for the next read: after {"event":"a"}, a line
  // end and {"ev, one event is added and {"ev stays pending. Lines that are not JSON are dropped.
  for (auto end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
    auto event = nlohmann::json::parse(pending_.substr(0, end), nullptr, false);
    if (!event.is_discarded()) events_.push_back(std::move(event));
    pending_.erase(0, end + 1);
  }
  return true;
}

// Gives the first event of that name since the start, even one read long ago; for a repeat, use
// wait_for_count.
std::optional<nlohmann::json> HostProcess::wait_for(const std::string& name,
                                                    std::chrono::milliseconds timeout) {
  const auto found = wait_for_count(name, 1, timeout);
  if (found.empty()) return std::nullopt;
  return found.front();
}

std::vector<nlohmann::json> HostProcess::wait_for_count(const std::string& name, std::size_t count,
                                                        std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Events already read are counted before any reading. When time or output runs out the result is
  // shorter than count, and it can be longer if more had come.
  while (events_named(name).size() < count && read_more(deadline)) {
  }
  return events_named(name);
}

std::vector<nlohmann::json> HostProcess::events_named(const std::string& name) const {
  std::vector<nlohmann::json> found;
  for (const auto& event : events_)
    if (event.value("event", "") == name) found.push_back(event);
  return found;
}

// Running out of time is not harmless: the program is killed and nullopt returned, and a second
// call then gives the stored -1.
std::optional<int> HostProcess::wait_exit(std::chrono::milliseconds timeout) {
  if (exit_status_) return exit_status_;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    // Keep reading, so the pipe never fills up and blocks the program.
    if (!read_more(std::chrono::steady_clock::now() + 50ms)) std::this_thread::sleep_for(20ms);
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // Collects what was written just before the exit. The 200 ms limit matters if another
      // process still holds the pipe open, as no end of file comes then.
      while (read_more(std::chrono::steady_clock::now() + 200ms)) {
      }
      // An exit with 0 gives 0; a death by SIGTERM (15) gives 143, as in a shell.
      exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return exit_status_;
    }
  }
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  exit_status_ = -1;
  return std::nullopt;
}

std::optional<int> HostProcess::stop() {
  if (!exit_status_) kill(pid_, SIGTERM);
  return wait_exit(15s);
}

// A negative pid signals the whole process group that the child made for itself at its start.
void HostProcess::kill_now(Victims victims) {
  if (exit_status_) return;
  kill(victims == Victims::everything ? -pid_ : pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  exit_status_ = 128 + SIGKILL;
}

std::string HostProcess::error_output() const {
  std::ifstream in(stderr_path_);
  return {std::istreambuf_iterator<char>(in), {}};
}

namespace {}  // namespace

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string driven_script(std::string_view script) {
  // The line ends between the parts keep a closing // comment in one from swallowing the start of
  // the next.
  return file_text(VARNELLO_INVENTORY_IN_PAGE) + "\n" + file_text(VARNELLO_PAGE_DRIVER) + "\n" +
         std::string(script);
}

std::unique_ptr<HostProcess> start_with_script(const ThrowawayHome& home, const std::string& name,
                                               const std::string& script, HookSettings settings) {
  // The script path replaces any the caller gave, whereas emplace sets "close" only if the caller
  // chose nothing for the boxes.
  settings["VARNELLO_TEST_SCRIPT"] = home.write_file(name, script).string();
  settings.emplace("VARNELLO_TEST_BOXES", "close");
  return std::make_unique<HostProcess>(home, settings);
}

// Gives a null value after a recorded failure, so callers that go on must check for it. The X
// server is asked too, to tell a lost display from a silent program.
nlohmann::json script_result(HostProcess& host, std::chrono::milliseconds timeout,
                             std::string_view what) {
  const auto result = host.wait_for("script-result", timeout);
  if (!result) {
    ADD_FAILURE() << "no script result for " << what << " within " << timeout.count()
                  << " ms; events: " << nlohmann::json(host.events()).dump() << "\n"
                  << host.error_output() << "\nthe X server "
                  << command_output("xdpyinfo >/dev/null 2>&1 && echo answers || echo is gone");
    return nullptr;
  }
  return result->at("value");
}

nlohmann::json run_to_end(const ThrowawayHome& home, const std::string& name,
                          const std::string& script, HookSettings settings,
                          std::chrono::milliseconds timeout) {
  auto host = start_with_script(home, name, script, std::move(settings));
  auto value = script_result(*host, timeout, name);
  EXPECT_EQ(host->stop(), 0) << name << ": " << host->error_output();
  return value;
}

// Tests count on these values: they choose the customer by "111" and expect stock and picked
// pieces to add up to 1000.
const std::string_view small_shop_script = R"js(
  const db = await inventory();
  await putRecords(db, "Customers", [{
    customerDetails: { name: "Asha", p_no: "111" },
    cash: { jama: 0, baki: 0 }, fine: { jama: 0, baki: 0 },
    date: "07/12/2023, 9:05:00 am", id: 1,
  }]);
  await putRecords(db, "Stocks", [{ itemName: "Ring", itemQty: 1000, id: 1 }]);
  db.close();
)js";

// ASSERT_EQ leaves only this function, so a caller has to check HasFatalFailure itself before
// going on.
void seed_small_shop(const ThrowawayHome& home) {
  const auto seeded = run_to_end(
      home, "seed.js", driven_script(std::string(small_shop_script) + "return 'seeded';"));
  ASSERT_EQ(seeded, "seeded");
}

std::string main_window_id() {
  // The id is pasted into the middle of other shell commands, where the line end after it would
  // cut them in two.
  auto id = command_output("xdotool search --name '^varnello$' 2>/dev/null | head -n 1");
  while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
  return id;
}

int varnello_windows() {
  const auto ids = command_output("xdotool search --name '^varnello$' 2>/dev/null");
  return static_cast<int>(std::count(ids.begin(), ids.end(), '\n'));
}

// Each run checks what the kill before it left, so n delays take n + 1 runs and the last does no
// work. With delays 0, 0, 1, run 3 judges the kill made 1 ms after run 2 gave its result.
std::vector<Kill> kill_at_increasing_delays(const ThrowawayHome& home, const KillSweep& sweep) {
  std::vector<Kill> kills;
  int before = 0;
  for (std::size_t run = 0; run <= sweep.delays_ms.size(); ++run) {
    const bool last = run == sweep.delays_ms.size();
    auto host = start_with_script(
        home, "run.js",
        driven_script(sweep.check + (last ? "" : sweep.work) + "return { check };"));
    const auto value = script_result(*host, 60s, "run " + std::to_string(run));
    if (value.is_null()) break;
    const auto& check = value["check"];
    if (!check.is_object()) {
      ADD_FAILURE() << "run " << run << " gave no check: " << value;
      break;
    }
    const int now = sweep.kept(check, run);
    // each kill kept its work whole or left none of it: never one more or fewer
    EXPECT_TRUE(now == before || now == before + 1)
        << "run " << run << ": " << now << " kept, " << before << " before: " << check;
    if (run > 0) kills.push_back({sweep.delays_ms[run - 1], now > before});
    before = now;
    if (last) {
      host->stop();
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(sweep.delays_ms[run]));
    // Even runs end the helper processes as well, odd ones the program alone.
    host->kill_now(run % 2 == 0 ? HostProcess::Victims::everything : HostProcess::Victims::program);
  }
  EXPECT_GT(count_kept(kills), 0u)
      << "no work outlived its kill: the kills all came too soon to test anything ("
      << describe(kills) << ")";
  return kills;
}

std::size_t count_kept(const std::vector<Kill>& kills) {
  return static_cast<std::size_t>(
      std::count_if(kills.begin(), kills.end(), [](const Kill& kill) { return kill.kept; }));
}

// Every entry starts with a space, as in " 0:not 15:kept", so callers put their text right before
// it.
std::string describe(const std::vector<Kill>& kills) {
  std::string text;
  for (const auto& kill : kills)
    text += " " + std::to_string(kill.delay_ms) + (kill.kept ? ":kept" : ":not");
  return text;
}

// Goes through the shell and catches standard output only. A command that could not start and one
// that printed nothing both give an empty text, and the exit status is not passed on.
std::string command_output(const std::string& command) {
  std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return {};
  std::string out;
  std::array<char, 1024> buffer;
  while (const auto got = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
    out.append(buffer.data(), got);
  return out;
}

}  // namespace varnello::testing
