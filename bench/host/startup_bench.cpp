// Start-up of varnello against the floor (a bare WebKitGTK window with a
// trivial page), in the same run, alternating: for each start, the time from
// starting the process to the page's first script, to its "load", and to the
// first screenshot of its window that is not blank (what the shopkeeper
// waits for), and the peak memory of the whole process tree (WebKit runs the
// page and the network in processes of their own).
//
//   startup_bench <varnello test build> <floor_window> <rounds>
//
// Both programs report "first-script" and "loaded" on standard output with
// monotonic timestamps; varnello through its test hook. The window is
// grabbed from the X server every few milliseconds until it shows more than
// one colour; once it has, and the page has loaded, the program is asked to
// end (SIGTERM). Each program keeps one home folder for all its rounds, so
// after the first (discarded) round its profile is warm, as on a shop's
// computer.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

long long now_us() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000LL + ts.tv_nsec / 1000;
}

// The process and every process below it.
std::vector<pid_t> process_tree(pid_t root) {
  std::map<pid_t, std::vector<pid_t>> children;
  if (DIR* proc = opendir("/proc")) {
    while (const dirent* entry = readdir(proc)) {
      const pid_t pid = std::atoi(entry->d_name);
      if (pid <= 0) continue;
      std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
      std::string line;
      if (!std::getline(stat, line)) continue;
      // pid (comm) state ppid ...: the name may hold spaces and parentheses.
      const auto close = line.rfind(')');
      if (close == std::string::npos) continue;
      std::istringstream rest(line.substr(close + 2));
      char state = 0;
      pid_t parent = 0;
      rest >> state >> parent;
      children[parent].push_back(pid);
    }
    closedir(proc);
  }
  std::vector<pid_t> tree{root};
  for (std::size_t i = 0; i < tree.size(); ++i)
    for (const pid_t child : children[tree[i]]) tree.push_back(child);
  return tree;
}

// A "Name:  value kB" line of a /proc file, in kB.
long long proc_kb(pid_t pid, const char* file, const char* name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  std::string line;
  const std::string prefix = std::string(name) + ":";
  while (std::getline(in, line))
    if (line.starts_with(prefix)) return std::atoll(line.c_str() + prefix.size());
  return 0;
}

struct Memory {
  long long pss_kb = 0;  // proportional: shared pages split between the processes
  long long rss_kb = 0;  // resident: shared pages counted in every process
};

Memory tree_memory(pid_t root) {
  Memory memory;
  for (const pid_t pid : process_tree(root)) {
    memory.pss_kb += proc_kb(pid, "smaps_rollup", "Pss");
    memory.rss_kb += proc_kb(pid, "status", "VmRSS");
  }
  return memory;
}

// The X server, to grab the programs' windows from.
class XScreen {
 public:
  XScreen() : display_(XOpenDisplay(nullptr)) {
    if (display_) pid_atom_ = XInternAtom(display_, "_NET_WM_PID", True);
    // A window may go between listing it and grabbing it: that is no error here.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }
  ~XScreen() {
    if (display_) XCloseDisplay(display_);
  }
  XScreen(const XScreen&) = delete;
  XScreen& operator=(const XScreen&) = delete;
  explicit operator bool() const { return display_ != nullptr; }

  // Whether a shown window of process `pid` holds more than one colour.
  bool painted(pid_t pid) {
    const Window window = shown_window_of(pid);
    if (!window) return false;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, window, &attributes)) return false;
    XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool more = false;
    for (int y = 0; y < image->height && !more; ++y)
      for (int x = 0; x < image->width && !more; ++x) more = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return more;
  }

 private:
  // The top-level window of `pid` that is shown, at least 100 pixels square.
  Window shown_window_of(pid_t pid) {
    if (pid_atom_ == None) pid_atom_ = XInternAtom(display_, "_NET_WM_PID", True);
    if (pid_atom_ == None) return 0;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count))
      return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
      XWindowAttributes attributes{};
      if (!XGetWindowAttributes(display_, children[i], &attributes) ||
          attributes.map_state != IsViewable || attributes.width < 100 || attributes.height < 100)
        continue;
      Atom type = None;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(display_, children[i], pid_atom_, 0, 1, False, XA_CARDINAL, &type,
                             &format, &items, &after, &data) == Success &&
          data) {
        if (format == 32 && items == 1 && static_cast<pid_t>(*reinterpret_cast<long*>(data)) == pid)
          found = children[i];
        XFree(data);
      }
    }
    if (children) XFree(children);
    return found;
  }

  Display* display_;
  Atom pid_atom_ = None;
};

struct Start {
  double first_script_ms = 0;
  double loaded_ms = 0;
  double painted_ms = 0;
  Memory peak;
  bool complete = false;
};

long long event_time(const std::string& line, const char* event) {
  if (line.find(std::string("\"event\":\"") + event + "\"") == std::string::npos) return -1;
  const auto at = line.find("\"t\":");
  return at == std::string::npos ? -1 : std::atoll(line.c_str() + at + 4);
}

Start run_once(XScreen& screen, const std::string& program,
               const std::map<std::string, std::string>& settings) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const auto name = text.substr(0, text.find('='));
    if (!settings.contains(name)) entries.push_back(text);
  }
  for (const auto& [name, value] : settings) entries.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (auto& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);

  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return {};
  std::vector<char> path(program.begin(), program.end());
  path.push_back('\0');
  char* argv[] = {path.data(), nullptr};
  const long long started = now_us();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    execve(path.data(), argv, envp.data());
    _exit(127);
  }
  close(fds[1]);

  Start start;
  std::string pending;
  long long first_script = -1, loaded = -1, painted = -1;
  const long long deadline = started + 60'000'000;
  bool open_pipe = true;
  bool asked_to_end = false;
  while (now_us() < deadline) {
    if (painted < 0 && screen.painted(pid)) painted = now_us();
    if (!asked_to_end && painted >= 0 && loaded >= 0) {
      kill(pid, SIGTERM);
      asked_to_end = true;
    }
    const Memory memory = tree_memory(pid);
    start.peak.pss_kb = std::max(start.peak.pss_kb, memory.pss_kb);
    start.peak.rss_kb = std::max(start.peak.rss_kb, memory.rss_kb);
    if (open_pipe) {
      pollfd waiting{fds[0], POLLIN, 0};
      if (poll(&waiting, 1, 10) > 0) {
        char buffer[4096];
        const auto got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0) {
          open_pipe = false;
        } else {
          pending.append(buffer, static_cast<std::size_t>(got));
          for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const auto line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (const auto t = event_time(line, "first-script"); t >= 0 && first_script < 0)
              first_script = t;
            if (const auto t = event_time(line, "loaded"); t >= 0 && loaded < 0) loaded = t;
          }
        }
      }
    } else {
      usleep(10'000);
    }
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) break;
  }
  if (now_us() >= deadline) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  close(fds[0]);
  start.complete = first_script >= 0 && loaded >= 0 && painted >= 0;
  start.first_script_ms = static_cast<double>(first_script - started) / 1000.0;
  start.loaded_ms = static_cast<double>(loaded - started) / 1000.0;
  start.painted_ms = static_cast<double>(painted - started) / 1000.0;
  return start;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const auto n = values.size();
  return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

struct Summary {
  std::vector<double> first_script, loaded, painted, pss_mb, rss_mb;
  void add(const Start& start) {
    first_script.push_back(start.first_script_ms);
    loaded.push_back(start.loaded_ms);
    painted.push_back(start.painted_ms);
    pss_mb.push_back(static_cast<double>(start.peak.pss_kb) / 1024.0);
    rss_mb.push_back(static_cast<double>(start.peak.rss_kb) / 1024.0);
  }
};

std::map<std::string, std::string> home_settings(const fs::path& home) {
  for (const auto* folder : {"data", "cache", "config", "runtime"})
    fs::create_directories(home / folder);
  fs::permissions(home / "runtime", fs::perms::owner_all);
  return {{"HOME", home.string()},
          {"XDG_DATA_HOME", (home / "data").string()},
          {"XDG_CACHE_HOME", (home / "cache").string()},
          {"XDG_CONFIG_HOME", (home / "config").string()},
          {"XDG_RUNTIME_DIR", (home / "runtime").string()},
          {"NO_AT_BRIDGE", "1"},
          {"GSETTINGS_BACKEND", "memory"}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: startup_bench <varnello> <floor_window> <rounds>\n");
    return 2;
  }
  const std::string varnello = argv[1], floor = argv[2];
  const int rounds = std::max(1, std::atoi(argv[3]));

  std::string pattern = (fs::temp_directory_path() / "varnello-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const fs::path root = pattern;
  const auto varnello_settings = home_settings(root / "varnello");
  const auto floor_settings = home_settings(root / "floor");
  XScreen screen;
  if (!screen) {
    std::fprintf(stderr, "startup_bench: no X display to grab the windows from\n");
    return 1;
  }

  Summary ours, bare;
  int failed = 0;
  for (int round = 0; round <= rounds; ++round) {  // round 0 warms the profiles up
    const auto a = run_once(screen, varnello, varnello_settings);
    const auto b = run_once(screen, floor, floor_settings);
    if (!a.complete || !b.complete) {
      ++failed;
      continue;
    }
    if (round == 0) continue;
    ours.add(a);
    bare.add(b);
  }
  fs::remove_all(root);
  if (ours.loaded.empty()) {
    std::fprintf(stderr, "startup_bench: no start completed\n");
    return 1;
  }

  const auto row = [](const char* what, double v, double f) {
    std::printf("  %-34s %9.1f %9.1f %8.2fx\n", what, v, f, f > 0 ? v / f : 0.0);
  };
  std::printf(
      "Start-up, median of %zu starts each (varnello's page vs a trivial "
      "page):\n",
      ours.loaded.size());
  std::printf("  %-34s %9s %9s %9s\n", "", "varnello", "floor", "ratio");
  row("to the page's first script (ms)", median(ours.first_script), median(bare.first_script));
  row("to the page's load event (ms)", median(ours.loaded), median(bare.loaded));
  row("to the first painted screen (ms)", median(ours.painted), median(bare.painted));
  row("peak memory of the tree, PSS (MiB)", median(ours.pss_mb), median(bare.pss_mb));
  row("peak memory of the tree, RSS (MiB)", median(ours.rss_mb), median(bare.rss_mb));
  if (failed) std::printf("  (%d start%s did not complete)\n", failed, failed == 1 ? "" : "s");
  return 0;
}
