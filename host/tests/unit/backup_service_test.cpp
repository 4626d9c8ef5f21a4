/*
 * Drives the backup and settings commands through a CommandTable, as a caller would, against a
 * fake shell, a temporary home folder and a fixed clock. A call is dispatched with JSON arguments,
 * and its reply lands in a shared slot, either during the call or later, when the test pumps the
 * shell's loop. The backup tests go through begin, append and finish, then open, read and close,
 * passing on the handle that begin or open returned. Other tests cover failed writes, refused
 * arguments, the folder chooser and calls left queued when the service is destroyed.
 */
#include "backup/backup_service.hpp"

#include "backup_fixtures.hpp"
#include "fake_shell.hpp"

namespace varnello {
namespace {

using namespace fixtures;
using namespace std::chrono_literals;
using nlohmann::json;
using testing_support::FakeShell;

// A whole piece of a backup's text is at most 4 MiB; the worker compresses
// 16 MiB in well under a second, so 20 s is a bound for a loaded machine.
constexpr auto worker_bound = 20s;

class BackupServiceTest : public testing::Test {
 protected:
  // The folders are set before start() runs, because start() hands them to the SettingsService.
  // The backup folder used by default lies under the first of them, Documents.
  BackupServiceTest() {
    shell.folders = {(home / "Documents").string(), home.path().string(),
                     (home / "config").string()};
  }

  // Starts the services as the program does, reading the settings afresh.
  void start(WriteCall write = system_write()) {
    // The service was built with the old settings' keeper, so it goes before them. The table is
    // emptied next, so that it holds only commands of the new pair. The home folder is left alone,
    // which is how a test can check what survives a restart.
    service.reset();
    settings.reset();
    table = {};
    settings.emplace(shell, shell.folders);
    service.emplace(
        shell, settings->keeper(), [] { return at(2026, 12, 16, 14, 30, 5); }, std::move(write));
    settings->add_commands(table);
    service->add_commands(table);
  }

  // Calls `command`; the answer as it stands right after the call (nullopt
  // while it is not answered yet), kept in `got`.
  std::shared_ptr<std::optional<Reply>> call(std::string_view command, json args = json::object()) {
    // The responder holds its own share of the slot, so a reply that comes after the caller has
    // let go of it still has somewhere to go.
    auto got = std::make_shared<std::optional<Reply>>();
    table.dispatch(command, std::move(args),
                   Responder([got](const Reply& reply) { *got = reply; }));
    return got;
  }
  // Calls `command` and waits for its answer.
  Reply ask(std::string_view command, json args = json::object()) {
    const auto got = call(command, std::move(args));
    // Replies made on the worker arrive only while the loop is pumped, so waiting without pumping
    // would never see them.
    if (!shell.pump_until([&] { return got->has_value(); }, worker_bound)) {
      ADD_FAILURE() << command << " was not answered within 20 s";
      return {false, "no answer"};
    }
    return **got;
  }
  json answer(std::string_view command, const json& args = json::object()) {
    const auto reply = ask(command, args);
    EXPECT_TRUE(reply.ok) << command << " " << args << ": " << reply.value;
    return reply.value;
  }
  std::string refusal(std::string_view command, const json& args = json::object()) {
    const auto reply = ask(command, args);
    EXPECT_FALSE(reply.ok) << command << " " << args << " was answered: " << reply.value;
    // A refusal that is not a text becomes "", so the caller's comparison fails plainly instead of
    // get() throwing.
    return reply.value.is_string() ? reply.value.get<std::string>() : "";
  }

  // Members are destroyed from the last to the first: the table, the service, the settings, then
  // the shell they were given and the home folder they write in.
  TempFolder home;
  FakeShell shell;
  std::optional<SettingsService> settings;
  std::optional<BackupService> service;
  CommandTable table;
};

TEST_F(BackupServiceTest, AppendsAreAnsweredWhileTheWorkerCompressesUntil8MiBWait) {
  start();
  const auto handle = answer("backup.begin", {{"reason", "automatic"}})["handle"];
  const auto text = stocks_backup_text(100000);
  constexpr std::size_t piece = largest_backup_piece;
  // Without a remainder the third append would be empty and would not test the wait. The remainder
  // must also fit into one piece, or it would be refused for its size.
  ASSERT_GT(text.size(), 2 * piece);

  // The UI loop is not pumped in between: whatever the worker did, the
  // first 8 MiB are answered within the calls, and the piece after waits.
  const auto first = call("backup.append", {{"handle", handle}, {"text", text.substr(0, piece)}});
  const auto second =
      call("backup.append", {{"handle", handle}, {"text", text.substr(piece, piece)}});
  const auto third = call("backup.append", {{"handle", handle}, {"text", text.substr(2 * piece)}});
  ASSERT_TRUE(first->has_value() && second->has_value());
  EXPECT_EQ(**first, (Reply{true, nullptr}));
  EXPECT_EQ(**second, (Reply{true, nullptr}));
  EXPECT_FALSE(third->has_value());
  ASSERT_TRUE(shell.pump_until([&] { return third->has_value(); }, worker_bound));
  EXPECT_EQ(**third, (Reply{true, nullptr}));

  const auto listed = answer("backup.finish", {{"handle", handle}});
  EXPECT_EQ(listed["good"], true) << listed;
  EXPECT_EQ(listed["counts"]["Stocks"], 100000);
  // Equality with the whole text shows that the piece that waited was neither lost nor written out
  // of turn.
  EXPECT_EQ(gunzip(file_text(home / "Documents" / "varnello backups" /
                             listed["name"].get<std::string>())),
            text);
}

TEST_F(BackupServiceTest, AFailedPieceIsReportedByTheNextCallOfThatBackup) {
  // Each write fails at once with nothing taken, so the first output of the compressor already
  // meets the full disk.
  start([](NativeFile, std::string_view) -> WriteResult {
    return {0, std::make_error_code(std::errc::no_space_on_device)};
  });
  const auto handle = answer("backup.begin", {{"reason", "manual"}})["handle"];
  // incompressible enough to make the compressor write
  std::string noise(4 << 20, ' ');
  unsigned seed = 7;
  // The arithmetic is unsigned, so it wraps on overflow and the remainder is 0 to 25, giving
  // letters from a to z. The fixed seed makes each run the same. At exactly 4 MiB the text is the
  // largest piece append takes.
  for (auto& letter : noise)
    letter = static_cast<char>('a' + (seed = seed * 1103515245 + 12345) % 26);
  EXPECT_TRUE(ask("backup.append", {{"handle", handle}, {"text", noise}}).ok);  // queued
  answer("backup.state");  // done after it, in order: its failure has come back meanwhile
  const auto folder = (home / "Documents" / "varnello backups").string();
  // Refusals are whole sentences with a capital and a full stop. The state's last reason, checked
  // below, is the same text without them, as a part for a longer sentence.
  const auto why = "The backup could not be written to " + folder + " (No space left on device).";
  EXPECT_EQ(refusal("backup.append", {{"handle", handle}, {"text", "more"}}), why);
  // Reporting the failure once does not use it up: finish gives the same reason as the append
  // before it.
  EXPECT_EQ(refusal("backup.finish", {{"handle", handle}}), why);
  EXPECT_EQ(answer("backup.state")["last"]["reason"],
            "the backup could not be written to " + folder + " (No space left on device)");
}

TEST_F(BackupServiceTest, RefusesWhatItCannotTakeWithAPlainSentence) {
  start();
  // This backup stays open through all the cases, so that its handle is a real one and the end of
  // the test can show that no refusal harmed it.
  const auto handle = answer("backup.begin", {{"reason", "before-import"}})["handle"];
  // A braced list of pairs that each start with a text becomes a JSON object, so {{"text", "x"}}
  // is {"text": "x"}; an array has to be asked for with json::array. The reason is matched by
  // case, so "Automatic" is refused. A handle must be a JSON number, so the right digits as a text
  // do not count, and 0, -1 and 1.5 are out of range. A handle from begin is unknown to
  // backup.read. The oversized piece is 4194304 + 1 bytes.
  const struct {
    std::string command;
    json args;
    std::string why;
  } cases[] = {
      {"backup.state", json::array(), "backup.state takes an object of arguments, not an array."},
      {"settings.read", "shop", "settings.read takes an object of arguments, not a text."},
      {"backup.begin", json::object(),
       R"(backup.begin needs reason: "automatic", "manual", "before-restore" or "before-import", not nothing.)"},
      {"backup.begin",
       {{"reason", "Automatic"}},
       R"(backup.begin needs reason: "automatic", "manual", "before-restore" or "before-import", not a text.)"},
      {"backup.append",
       {{"text", "x"}},
       "backup.append needs handle: a whole number above 0, not nothing."},
      {"backup.append",
       {{"handle", std::to_string(handle.get<int>())}, {"text", "x"}},
       "backup.append needs handle: a whole number above 0, not a text."},
      {"backup.append",
       {{"handle", -1}, {"text", "x"}},
       "backup.append needs handle: a whole number above 0, not a number."},
      {"backup.append",
       {{"handle", 1.5}, {"text", "x"}},
       "backup.append needs handle: a whole number above 0, not a number."},
      {"backup.append",
       {{"handle", 0}, {"text", "x"}},
       "backup.append needs handle: a whole number above 0, not a number."},
      {"backup.append", {{"handle", handle}}, "backup.append needs text: a text, not nothing."},
      {"backup.append",
       {{"handle", handle}, {"text", json::array({"x"})}},
       "backup.append needs text: a text, not an array."},
      {"backup.append",
       {{"handle", handle}, {"text", std::string((4 << 20) + 1, ' ')}},
       "A piece of a backup may hold at most 4 MiB of text; this one holds 4194305 bytes."},
      {"backup.append",
       {{"handle", 999}, {"text", "x"}},
       "There is no backup being written with the number 999."},
      {"backup.finish", {{"handle", 999}}, "There is no backup being written with the number 999."},
      {"backup.read",
       {{"handle", handle}},
       "There is no backup being read with the number " + handle.dump() + "."},
      {"backup.open", {{"name", 7}}, "backup.open needs name: a text, not a number."},
      {"backup.open",
       {{"name", "../../.ssh/id_rsa"}},
       "There is no backup named \"../../.ssh/id_rsa\" in the list of backups; list them again."},
      {"settings.write", json::object(),
       "settings.write needs shop: an object of texts, not nothing."},
      {"settings.write", {{"shop", {{"name", 1}}}}, "The shop setting \"name\" must be a text."},
  };
  for (const auto& [command, args, why] : cases) EXPECT_EQ(refusal(command, args), why);
  // none of it touched the backup being written
  EXPECT_TRUE(ask("backup.append", {{"handle", handle}, {"text", small_backup_text()}}).ok);
  EXPECT_EQ(answer("backup.finish", {{"handle", handle}})["good"], true);
}

TEST_F(BackupServiceTest, AChosenFolderIsKeptAndACancelledChoiceChangesNothing) {
  start();
  const auto default_folder = (home / "Documents" / "varnello backups").string();
  const auto usb = home / "usb";
  fs::create_directory(usb);

  auto chosen = call("backup.chooseFolder");
  // The chooser opens from the loop, not within the call, so the test waits until the shell holds
  // its callback.
  ASSERT_TRUE(shell.pump_until([&] { return static_cast<bool>(shell.chooser); }, worker_bound));
  EXPECT_EQ(shell.chooser_titles.back(), "Choose the folder for backups");
  EXPECT_EQ(shell.chooser_starts.back(), default_folder);
  // one chooser at a time
  EXPECT_EQ(refusal("backup.chooseFolder"), "The folder chooser is open already.");
  // The callback is taken out before it is run. Left in place, it would end the wait for the
  // second chooser below at once.
  std::exchange(shell.chooser, nullptr)(usb.string());
  ASSERT_TRUE(shell.pump_until([&] { return chosen->has_value(); }, worker_bound));
  EXPECT_EQ(**chosen, (Reply{true, {{"folder", usb.string()}}}));
  auto state = answer("backup.state");
  EXPECT_EQ(state["folder"], usb.string());
  EXPECT_EQ(state["folderIsDefault"], false);

  chosen = call("backup.chooseFolder");
  ASSERT_TRUE(shell.pump_until([&] { return static_cast<bool>(shell.chooser); }, worker_bound));
  EXPECT_EQ(shell.chooser_starts.back(), usb.string());
  // No path means the choice was cancelled: the call still succeeds, with null, and the folder
  // chosen before stays.
  std::exchange(shell.chooser, nullptr)(std::nullopt);
  ASSERT_TRUE(shell.pump_until([&] { return chosen->has_value(); }, worker_bound));
  EXPECT_EQ(**chosen, (Reply{true, nullptr}));
  EXPECT_EQ(answer("backup.state")["folder"], usb.string());

  // kept across starts
  start();
  // The settings object is new here, so the folder can only come from what was stored under the
  // home folder.
  EXPECT_EQ(answer("backup.state")["folder"], usb.string());
  EXPECT_EQ(answer("backup.useDefaultFolder"), (json{{"folder", default_folder}}));
  EXPECT_EQ(answer("backup.state")["folderIsDefault"], true);
}

TEST_F(BackupServiceTest, ABackupIsReadBackInPiecesForARestore) {
  start();
  const auto handle = answer("backup.begin", {{"reason", "manual"}})["handle"];
  ask("backup.append", {{"handle", handle}, {"text", small_backup_text()}});
  const auto name = answer("backup.finish", {{"handle", handle}})["name"];
  const auto opened = answer("backup.open", {{"name", name}});
  EXPECT_EQ(opened["counts"]["Stocks"], 1);
  const auto piece = answer("backup.read", {{"handle", opened["handle"]}});
  // The text is small enough for one piece, so the first read brings all of it and done together.
  EXPECT_EQ(piece, (json{{"text", small_backup_text()}, {"done", true}}));
  EXPECT_EQ(answer("backup.close", {{"handle", opened["handle"]}}), nullptr);
}

TEST_F(BackupServiceTest, CallsStillQueuedWhenTheServiceGoesAreAnsweredAll) {
  start();
  std::vector<std::shared_ptr<std::optional<Reply>>> calls;
  calls.reserve(50);
  for (int i = 0; i < 50; ++i) calls.push_back(call("backup.state"));
  // The service goes while calls may still be queued and none of their replies has been pumped.
  // Each caller must get some reply, good or bad, or it would wait for ever.
  service.reset();
  shell.pump_until([] { return false; }, 0ms);  // what was posted runs, and finds no service
  for (const auto& got : calls) EXPECT_TRUE(got->has_value());
}

}  // namespace
}  // namespace varnello
