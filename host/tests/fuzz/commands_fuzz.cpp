// Any command calls, one after another: calls are apart by a blank line;
// each call's first line is the command's name, the rest the JSON text of
// its arguments. Every call goes through one command table holding "greet"
// and the settings and backup services' commands, which live for the whole
// run, with their folders in a temporary home. There a "handle" of 0
// stands for the last handle the service gave (it never gives 0), and a
// "name" of 0 for the newest backup it listed, so that sessions and backups
// can be reached; after each input every session is ended again.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "../unit/fake_shell.hpp"
#include "backup/backup_names.hpp"
#include "backup/backup_service.hpp"
#include "backup/checked_backups.hpp"
#include "check.hpp"
#include "command_table.hpp"
#include "commands.hpp"
#include "settings_service.hpp"

namespace {

using nlohmann::json;
using varnello::fuzz::check;
namespace fs = std::filesystem;

// What the service answers within this is answered; a loaded machine and
// ASan make a backup's file work slow, never this slow.
constexpr std::chrono::seconds answer_bound{10};

struct Harness {
  Harness() {
    std::string pattern = (fs::temp_directory_path() / "varnello-fuzz-XXXXXX").string();
    check(mkdtemp(pattern.data()) != nullptr, "a temporary home can be made");
    root = pattern;
    fs::create_directories(home() / "Documents");
    fs::create_directories(chosen());
    shell.folders = {(home() / "Documents").string(), home().string(),
                     (home() / "config").string()};
    settings.emplace(shell, shell.folders);
    service.emplace(shell, settings->keeper());
    varnello::add_greeting(table);
    settings->add_commands(table);
    service->add_commands(table);
  }
  ~Harness() {
    service.reset();
    settings.reset();
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  fs::path home() const { return root / "home"; }
  fs::path chosen() const { return root / "usb"; }

  fs::path root;
  varnello::testing_support::FakeShell shell;
  std::optional<varnello::SettingsService> settings;
  std::optional<varnello::BackupService> service;
  varnello::CommandTable table;
  std::uint64_t last_handle = 0;
  std::string newest_name;
  std::set<std::uint64_t> handles;  // given out during this input
};

Harness& harness() {
  static Harness instance;
  return instance;
}

// Whether `path` below the temporary root is one the host may make: its
// folders, its settings files, and backups under the host's own names.
bool host_may_make(const Harness& h, const fs::path& path) {
  const auto name = path.filename().string();
  const auto parent = path.parent_path();
  const auto backups = h.home() / "Documents" / "varnello backups";
  const auto settings = h.home() / "config" / "varnello";
  if (path == h.home() || path == h.chosen() || path == h.home() / "Documents" || path == backups ||
      path == h.home() / "config" || path == settings)
    return true;
  if (parent == backups || parent == h.chosen())
    return varnello::parse_backup_file_name(name) || varnello::is_temp_backup_name(name);
  if (parent == settings)
    return name == "settings.json" || name.starts_with("settings.json.bad") ||
           name == "backup-status.json" || name == varnello::checked_backups_file_name;
  return false;
}

// The arguments as sent: a handle of 0 stands for the last one given out,
// and a name of 0 for the newest backup's.
json as_sent(const Harness& h, json args) {
  if (args.is_object() && args.contains("handle") && args["handle"] == 0)
    args["handle"] = h.last_handle;
  if (args.is_object() && args.contains("name") && args["name"] == 0) args["name"] = h.newest_name;
  return args;
}

// The service's answer to one call, waiting for it.
varnello::Reply ask(Harness& h, std::string_view name, json args) {
  const auto cancel = args.is_object() && args.contains("cancel");
  const auto got = std::make_shared<std::optional<varnello::Reply>>();
  h.table.dispatch(name, std::move(args),
                   varnello::Responder([got](const varnello::Reply& reply) { *got = reply; }));
  const auto deadline = std::chrono::steady_clock::now() + answer_bound;
  while (!got->has_value() && std::chrono::steady_clock::now() < deadline) {
    h.shell.pump_until([&] { return got->has_value() || h.shell.chooser; }, answer_bound);
    if (h.shell.chooser) {
      auto chosen = std::exchange(h.shell.chooser, nullptr);
      chosen(cancel ? std::nullopt : std::optional<std::string>(h.chosen().string()));
    }
  }
  check(got->has_value(), "every call is answered");
  const auto& reply = **got;
  if (reply.ok && reply.value.is_object() && reply.value.contains("handle") &&
      reply.value["handle"].is_number_unsigned()) {
    h.last_handle = reply.value["handle"].get<std::uint64_t>();
    h.handles.insert(h.last_handle);
  }
  if (reply.ok && name == "backup.finish") h.newest_name = reply.value["name"].get<std::string>();
  if (reply.ok && name == "backup.state" && !reply.value["backups"].empty())
    h.newest_name = reply.value["backups"][0]["name"].get<std::string>();
  if (reply.ok && reply.value.is_object() && reply.value.contains("folder")) {
    const auto folder = reply.value["folder"].get<std::string>();
    check(folder == (h.home() / "Documents" / "varnello backups").string() ||
              folder == h.chosen().string(),
          "the backups go only to the default folder or the one the user chose");
  }
  return reply;
}

void check_reply(const varnello::Reply& reply) {
  // The reply reaches the page as JSON text the way the window sends it:
  // whatever is not UTF-8 replaced, never thrown over.
  const auto text = json{{"ok", reply.ok}, {"value", reply.value}}.dump(
      -1, ' ', false, json::error_handler_t::replace);
  check(!json::parse(text, nullptr, false).is_discarded(), "the reply is JSON the page can read");
  if (!reply.ok)
    check(reply.value.is_string() && !reply.value.get<std::string>().empty(),
          "a refusal is a text that says why");
}

// Only a command in the table answers; "greet" only for a text name, which
// the greeting holds.
void check_greeting_or_refusal(const varnello::CommandTable& table, std::string_view name,
                               const json& args, const varnello::Reply& reply) {
  if (!table.answers(name)) {
    check(!reply.ok && reply.value == "command " + std::string(name) + " not found",
          "an unknown name is refused as not found");
    return;
  }
  if (name != "greet" || !reply.ok) return;
  const auto greeted = args.is_object() ? args.find("name") : args.end();
  check(greeted != args.end() && greeted->is_string(), "greet answers only with a text name");
  check(reply.value.is_string() &&
            reply.value.get<std::string>().find(greeted->get<std::string>()) != std::string::npos,
        "the greeting names the one greeted");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  auto& h = harness();
  while (!input.empty()) {
    const auto call_end = input.find("\n\n");
    const auto call = input.substr(0, call_end);
    input = call_end == std::string_view::npos ? std::string_view() : input.substr(call_end + 2);
    const auto line_end = call.find('\n');
    const auto name = call.substr(0, line_end);
    const auto args_text =
        line_end == std::string_view::npos ? std::string_view() : call.substr(line_end + 1);
    // The host only dispatches arguments that parsed.
    auto parsed = json::parse(args_text.begin(), args_text.end(), nullptr, false);
    if (parsed.is_discarded()) continue;
    const auto args = as_sent(h, std::move(parsed));
    const auto reply = ask(h, name, args);
    check_reply(reply);
    check_greeting_or_refusal(h.table, name, args, reply);
  }

  // Whatever the calls were, the host made nothing but its own files.
  for (const auto& entry : fs::recursive_directory_iterator(h.root))
    check(host_may_make(h, entry.path()), "the host touches only the folders it chose");
  for (const auto handle : std::exchange(h.handles, {})) {
    ask(h, "backup.abort", {{"handle", handle}});
    ask(h, "backup.close", {{"handle", handle}});
  }
  return 0;
}
