/*
 * Drives a whole Application through a fake shell. The tests call the callbacks the application
 * left in the shell, such as message, serve, navigate, placed and downloaded, then read what the
 * shell recorded: papers, boxes, opened addresses, close questions. Most share one fixture that
 * has already started the application. A page request is a JSON body that must come from the
 * page's origin and carry this run's token; a refusal is an ordinary reply with ok false and the
 * reason as its value.
 */
#include "app.hpp"

#include <gtest/gtest.h>

#include "backup_fixtures.hpp"
#include "fake_shell.hpp"

namespace varnello {
// Declared outside the unnamed namespace below; inside it the name would mean a function local to
// this file and would not link.
const EmbeddedFiles& fixture_page_files();

namespace {

using nlohmann::json;

using testing_support::FakeShell;

// A fixed value, so that tests can send it back and look for it in the startup script.
constexpr std::string_view token = "4f1c0a9e";

class ApplicationTest : public testing::Test {
 protected:
  // start returns a value that tests false on success. A fatal failure here makes GoogleTest skip
  // the test body, so no test runs against an application that did not start.
  void SetUp() override { ASSERT_FALSE(app.start(Icon{})); }

  // A missing answer is recorded as a failure and turned into a refusal, so the calling test goes
  // on without reading an empty optional.
  Reply send(json body, std::string sender = "varnello://app/customers") {
    const auto reply = shell.ask(PageMessage{std::move(sender), std::move(body)});
    if (!reply) ADD_FAILURE() << "no answer within 20 s";
    return reply.value_or(Reply{false, "no answer"});
  }
  // Works on its own copy, so the caller's body stays without a token. The body must be an object
  // or null: setting a key on a JSON text throws.
  json from_page(json body) {
    body["token"] = token;
    return body;
  }

  // Stays above app, which is built from it: members are made in this order and destroyed in
  // reverse, so the shell outlives the application.
  FakeShell shell;
  Application app{shell, fixture_page_files(), "varnello://app", std::string(token)};
};

TEST_F(ApplicationTest, OpensTheMainWindowOnThePagesOrigin) {
  ASSERT_TRUE(shell.setup);
  const auto& setup = *shell.setup;
  EXPECT_EQ(setup.options.label, "main");
  EXPECT_EQ(setup.options.title, "varnello");
  EXPECT_EQ(setup.options.width, 800.0);
  EXPECT_EQ(setup.options.height, 600.0);
  EXPECT_TRUE(setup.options.resizable);
  EXPECT_TRUE(setup.options.decorations);
  EXPECT_EQ(setup.start_address, "varnello://app/");
  EXPECT_EQ(setup.profile_folder_name, "com.kelvorashop.dev");
  EXPECT_EQ(shell.scheme_name, "varnello");
  ASSERT_TRUE(shell.serve);
  const auto page = shell.serve("varnello://app/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->key, "/index.html");
}

TEST_F(ApplicationTest, StartupScriptCarriesThisRunsToken) {
  const auto& script = shell.setup->startup_script;
  EXPECT_TRUE(script.starts_with(startup_script_source()));
  EXPECT_TRUE(script.ends_with("(\"4f1c0a9e\");\n")) << script.substr(script.size() - 40);
  // The fixture passes its own token, so the generator is tried here by itself: two calls must
  // differ.
  EXPECT_NE(new_message_token(), new_message_token());
  EXPECT_EQ(new_message_token().size(), 32u);
}

TEST_F(ApplicationTest, GreetAnswersAndRefusesThroughTheBridge) {
  const auto answer =
      send(from_page({{"kind", "invoke"}, {"command", "greet"}, {"args", {{"name", "Asha"}}}}));
  EXPECT_TRUE(answer.ok);
  EXPECT_EQ(answer.value, "Hello, Asha! This greeting comes from varnello's native host!");

  // Leaving out args altogether is answered like args without the key: the refusal names the key.
  const auto missing = send(from_page({{"kind", "invoke"}, {"command", "greet"}}));
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.value,
            "invalid args `name` for command `greet`: command greet missing required key name");

  const auto unknown = send(from_page({{"kind", "invoke"}, {"command", "fs_read"}, {"args", {}}}));
  EXPECT_FALSE(unknown.ok);
  EXPECT_EQ(unknown.value, "command fs_read not found");
}

TEST_F(ApplicationTest, ThePageNamesThePaperOfItsNextPrint) {
  const auto paper = [this](json args) {
    return send(from_page({{"kind", "invoke"}, {"command", "print.paper"}, {"args", args}}));
  };
  EXPECT_TRUE(paper({{"paper", "a5"}}).ok);
  EXPECT_TRUE(paper({{"paper", "receipt80"}, {"heightMm", 120}}).ok);
  EXPECT_TRUE(paper({{"paper", "default"}}).ok);
  const auto refused = paper({{"paper", "letter"}});
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.value, "print.paper knows no paper \"letter\": default, a5 or receipt80");
  ASSERT_EQ(shell.papers.size(), 3u);  // a refusal sets nothing
  // The papers are recorded in the order sent: a5 arrives under the name iso_a5, receipt80 keeps
  // the 120 sent as heightMm, and default arrives as an empty optional.
  EXPECT_EQ(shell.papers[0]->name, "iso_a5");
  EXPECT_EQ(shell.papers[1]->height_mm, 120);
  EXPECT_EQ(shell.papers[2], std::nullopt);
}

TEST_F(ApplicationTest, AsksBeforeClosingOnlyWhileTheOpenInvoiceHasLines) {
  const auto lines = [this](json args) {
    return send(from_page({{"kind", "invoke"}, {"command", "window.openLines"}, {"args", args}}));
  };
  EXPECT_TRUE(lines({{"count", 2}}).ok);
  EXPECT_TRUE(lines({{"count", 0}}).ok);
  // A number written as text is refused, not converted.
  const auto refused = lines({{"count", "2"}});
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.value,
            "window.openLines needs count: a whole number of 0 or more, not a text.");
  ASSERT_EQ(shell.close_questions.size(), 2u);  // a refusal changes nothing
  ASSERT_TRUE(shell.close_questions[0]);
  EXPECT_EQ(shell.close_questions[0]->text, close_question(2)->text);
  // A count of 0 still reaches the shell, as an empty question in place of the one for two lines.
  EXPECT_FALSE(shell.close_questions[1]);
}

// Builds its own application, because the config folder must be named and the place saved before
// the start; the fixture would have started already.
TEST(ApplicationWindowPlace, OpensWhereTheWindowWasClosedAndKeepsWhereItGoesNext) {
  fixtures::TempFolder config;
  const auto folder = config / "varnello";
  const WindowPlace closed{.width = 1024, .height = 700, .x = 30, .y = 40, .maximized = true};
  ASSERT_FALSE(save_window_place(folder, closed));
  FakeShell shell;
  shell.folders.config = config.path().string();
  Application app{shell, fixture_page_files(), "varnello://app", std::string(token)};
  ASSERT_FALSE(app.start(Icon{}));
  EXPECT_EQ(shell.setup->place, closed);

  const WindowPlace moved{.width = 900, .height = 650, .x = 0, .y = 0};
  ASSERT_TRUE(shell.placed);
  shell.placed(moved);
  // Loaded right after the callback, so the place must have been saved by the time the callback
  // returns.
  EXPECT_EQ(load_window_place(folder), moved);
}

// An empty config folder is no error: the start succeeds and leaves the place unset.
TEST(ApplicationWindowPlace, TheFirstStartNamesNoPlace) {
  fixtures::TempFolder config;
  FakeShell shell;
  shell.folders.config = config.path().string();
  Application app{shell, fixture_page_files(), "varnello://app", std::string(token)};
  ASSERT_FALSE(app.start(Icon{}));
  EXPECT_FALSE(shell.setup->place);  // the back end opens it at 800 × 600, centred
}

TEST_F(ApplicationTest, FileCommandsAnswerLaterFromTheBackupService) {
  const auto invoke = [](const char* command) {
    return json{{"kind", "invoke"}, {"command", command}, {"args", json::object()}};
  };
  // answered once the worker has done the reading, not within the call
  const auto got = std::make_shared<std::optional<Reply>>();
  // Goes straight to the callback, since send would wait and hide that the answer comes later. The
  // responder holds its own share of got, so a late answer still has somewhere to go.
  shell.message(PageMessage{"varnello://app/", from_page(invoke("settings.read"))},
                Responder([got](const Reply& reply) { *got = reply; }));
  EXPECT_FALSE(*got);
  ASSERT_TRUE(shell.pump_until([&] { return got->has_value(); }, std::chrono::seconds(20)));
  EXPECT_EQ((*got)->value, (json{{"shop", nullptr}, {"notice", nullptr}}));

  // the same token rule, and the same refusal of names it does not know
  EXPECT_EQ(send(invoke("backup.state")).value, "the host answers only its own page");
  EXPECT_EQ(send(from_page(invoke("backup.restoreEverything"))).value,
            "command backup.restoreEverything not found");
  // Command names match by case: backup.state is known, Backup.state is not.
  EXPECT_EQ(send(from_page(invoke("Backup.state"))).value, "command Backup.state not found");
}

TEST_F(ApplicationTest, AnswersOnlyItsOwnPageWithTheToken) {
  const json greet = {{"kind", "invoke"}, {"command", "greet"}, {"args", {{"name", "x"}}}};
  const auto with_token = [&](json value) {
    json body = greet;
    body["token"] = std::move(value);
    return body;
  };
  const std::vector<std::pair<std::string, json>> strangers{
      {"https://evil.example/", from_page(greet)},
      {"varnello://appx/", from_page(greet)},
      {"about:blank", from_page(greet)},
      {"", from_page(greet)},
      {"varnello://app/", greet},  // no token
      {"varnello://app/", with_token("0000")},
      {"varnello://app/", with_token(42)},
      {"varnello://app/", with_token(nullptr)},
      {"varnello://app/", "greet"},
      {"varnello://app/", nullptr},
  };
  for (const auto& [sender, body] : strangers) {
    const auto reply = send(body, sender);
    EXPECT_FALSE(reply.ok) << sender << " " << body;
    // One wording for all rows, so the reply does not tell whether the sender or the token was
    // wrong.
    EXPECT_EQ(reply.value, "the host answers only its own page");
  }
  EXPECT_TRUE(shell.boxes.empty());
}

TEST_F(ApplicationTest, AlertShowsABoxTitledWithTheProductName) {
  EXPECT_TRUE(send(from_page({{"kind", "alert"}, {"text", "Customer added"}})).ok);
  EXPECT_TRUE(send(from_page({{"kind", "alert"}, {"text", 12}})).ok);
  ASSERT_EQ(shell.boxes.size(), 2u);
  EXPECT_EQ(shell.boxes[0].title, "kelvora_shop_management_software");
  EXPECT_EQ(shell.boxes[0].text, "Customer added");
  // A text that is no string still gets its box and an ok reply, with the box left empty.
  EXPECT_EQ(shell.boxes[1].text, "");
}

TEST_F(ApplicationTest, OpensOnlyAddressesThatMatchThePattern) {
  EXPECT_TRUE(send(from_page({{"kind", "open"}, {"address", "https://example.com/help"}})).ok);
  // The last one has an allowed scheme but nothing after it, which is not enough.
  for (const auto* address : {"javascript:alert(1)", "file:///etc/passwd", "https://"}) {
    const auto reply = send(from_page({{"kind", "open"}, {"address", address}}));
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.value, std::string("the address may not be opened: ") + address);
  }
  EXPECT_EQ(shell.opened, std::vector<std::string>{"https://example.com/help"});

  // An address that passes the pattern is still answered with a refusal when the opener fails.
  shell.opener_works = false;
  EXPECT_FALSE(send(from_page({{"kind", "open"}, {"address", "mailto:shop@example.com"}})).ok);
}

TEST_F(ApplicationTest, TellsThePageItsNameAndVersion) {
  const auto about = send(from_page({{"kind", "about"}}));
  EXPECT_TRUE(about.ok);
  EXPECT_EQ(about.value,
            (json{{"name", "kelvora_shop_management_software"}, {"version", config::version}}));
}

TEST_F(ApplicationTest, RefusesEveryOtherService) {
  for (const auto* kind : {"fs", "shell.open", "window.setTitle", "clipboard", ""}) {
    const auto reply = send(from_page({{"kind", kind}}));
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.value, "the service \"" + std::string(kind) + "\" is not available");
  }
  EXPECT_FALSE(send(from_page({{"kind", "invoke"}, {"command", 7}})).ok);
}

TEST_F(ApplicationTest, TheWindowNeverLeavesItsPage) {
  struct Case {
    Navigation navigation;
    NavigationVerdict verdict;
    bool opened;
  };
  using enum NavigationVerdict;
  const std::vector<Case> cases{
      {{"varnello://app/", false, false}, allow, false},
      {{"varnello://app/customers", false, true}, allow, false},
      // The hidden frame the page prints through.
      {{"about:blank", false, false}, allow, false},
      {{"about:srcdoc", false, false}, allow, false},
      // Data the page made itself is saved, not shown.
      {{"data:application/json;base64,W10=", false, true}, download, false},
      {{"blob:varnello://app/0d6f", false, true}, download, false},
      // Outside addresses open in their own program, and only on a click.
      {{"https://example.com/", false, true}, refuse, true},
      {{"mailto:shop@example.com", true, true}, refuse, true},
      {{"https://example.com/", false, false}, refuse, false},
      {{"javascript:alert(1)", false, true}, refuse, false},
      {{"file:///etc/passwd", false, true}, refuse, false},
      {{"varnello://appx/", false, true}, refuse, false},
      // No second window, not even of the page itself.
      {{"varnello://app/", true, true}, refuse, false},
      {{"blob:varnello://app/0d6f", true, true}, refuse, false},
  };
  for (const auto& [navigation, verdict, opened] : cases) {
    // The rows share one shell, so an address opened by an earlier row would otherwise count for
    // this one.
    shell.opened.clear();
    EXPECT_EQ(shell.navigate(navigation), verdict) << navigation.address;
    EXPECT_EQ(!shell.opened.empty(), opened) << navigation.address;
  }
}

TEST_F(ApplicationTest, TellsTheUserWhereADownloadWent) {
  shell.downloaded({true, "/home/shop/Downloads/Stocks (1).json", ""});
  shell.downloaded({false, "/home/shop/Downloads/Stocks.json", "No space left on device"});
  ASSERT_EQ(shell.boxes.size(), 2u);
  EXPECT_EQ(shell.boxes[0].title, "kelvora_shop_management_software");
  EXPECT_EQ(shell.boxes[0].text, "The file was saved as /home/shop/Downloads/Stocks (1).json.");
  // A failed download is told by its reason, without the path, and the full stop is added to the
  // reason here.
  EXPECT_EQ(shell.boxes[1].text, "The file could not be saved: No space left on device.");
}

}  // namespace
}  // namespace varnello
