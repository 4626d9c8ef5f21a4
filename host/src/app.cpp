/*
 * Joins the shell, the embedded page and the services into one program and decides what the page
 * may ask of them. start() makes the services, fills the command table, hands the shell its
 * handlers and creates the window last. Each page message then passes from_own_page() before
 * handle_message() sorts it by kind: commands go to the table, the few other kinds are answered
 * here. The token given to the constructor ties both ends together, as startup_script() puts it
 * into the page and from_own_page() demands it back. Navigations and finished downloads come in
 * through handlers of their own.
 */
#include "app.hpp"

#include <array>
#include <cstdio>
#include <random>

#include "close_question.hpp"
#include "commands.hpp"
#include "file_system.hpp"
#include "open_address.hpp"
#include "print_paper.hpp"
#include "script_literal.hpp"
#include "settings_file.hpp"
#include "window_place.hpp"

namespace varnello {

namespace {

// The flag false marks a failure; the text takes the place that holds the result when a request
// succeeds.
Reply refuse(std::string text) { return {false, std::move(text)}; }

// Navigations that stay in the page: frames the page makes for itself, such
// as the hidden frame it prints through.
bool is_empty_frame(std::string_view address) {
  // Compares whole addresses, so about:blank#top does not count as an empty frame.
  return address == "about:blank" || address == "about:srcdoc";
}

// Addresses of data the page made itself; following one saves it as a file.
bool is_page_data(std::string_view address) {
  return address.starts_with("data:") || address.starts_with("blob:");
}

// The text member `key` of a message, or "" when it is missing or no text.
// Page input never throws.
std::string text_member(const nlohmann::json& body, const char* key) {
  // find() gives end() for a body that is no object, so this holds for any JSON value, not only
  // for objects.
  const auto member = body.find(key);
  return member != body.end() && member->is_string() ? member->get<std::string>() : std::string();
}

}  // namespace

std::string_view build_page_origin() {
#ifdef VARNELLO_DEV_URL
  return config::development_origin;
#else
  return config::page_origin;
#endif
}

// Each of the four words gives eight hexadecimal digits, highest first and with leading zeros
// kept, so the token has 32 characters. A word of 0xA3 becomes 000000a3.
std::string new_message_token() {
  std::random_device random;
  std::array<unsigned, 4> words{};
  for (auto& word : words) word = random();
  std::string token;
  constexpr std::string_view digits = "0123456789abcdef";
  for (auto word : words)
    for (int shift = 28; shift >= 0; shift -= 4) token += digits[(word >> shift) & 0xF];
  return token;
}

// The shell and the page files are kept by reference and must outlive this object; the origin is
// copied. Nothing is registered before start().
Application::Application(Shell& shell, const EmbeddedFiles& page, std::string_view origin,
                         std::string token)
    : shell_(shell), page_(page), origin_(origin), token_(std::move(token)) {}

std::optional<std::string> Application::start(const Icon& icon) {
  // Checked before anything is registered, so a bad version leaves the shell untouched.
  if (!parse_semantic_version(config::package.version))
    return "its version \"" + std::string(config::package.version) + "\" could not be read";
  // The handlers given to the shell hold a bare pointer to this object, which must therefore stay
  // in place for as long as the shell may call them.
  shell_.serve_scheme(config::page_scheme,
                      [this](std::string_view address) { return serve(address); });
  const auto folders = shell_.user_folders();
  // The backups use the settings' keeper, and add_commands() calls into both services, so this
  // order has to stay.
  settings_ = std::make_unique<SettingsService>(shell_, folders);
  backup_ = std::make_unique<BackupService>(shell_, settings_->keeper());
  add_commands();
  shell_.on_message([this](const PageMessage& message, Responder respond) {
    handle_message(message, std::move(respond));
  });
  shell_.on_navigation(
      [this](const Navigation& navigation) { return decide_navigation(navigation); });
  shell_.on_download([this](const DownloadOutcome& outcome) { download_finished(outcome); });
  const auto& config_home = folders.config;
  if (!config_home.empty()) settings_folder_ = settings_folder(path_from_utf8(config_home));
  shell_.on_window_place([this](const WindowPlace& place) { keep_place(place); });
  // Comes last because the page starts to load from here on and needs the handlers above, and
  // because the window's place is read from settings_folder_.
  return shell_.create_window(WindowSetup{
      .options = config::main_window,
      .start_address = origin_ + "/",
      .startup_script = startup_script(),
      .profile_folder_name = std::string(config::identifier),
      .icon = icon,
      .place = settings_folder_.empty() ? std::nullopt : load_window_place(settings_folder_),
  });
}

std::optional<Response> Application::serve(std::string_view address) const {
  return varnello::serve(page_, address, origin_);
}

// An empty token refuses every message. Without that test, a message with no token would match it,
// since text_member() turns a missing member into an empty text.
bool Application::from_own_page(const PageMessage& message) const {
  // Only the page's own main frame holds the token; anything else is refused.
  return !token_.empty() && within_origin(message.sender_address, origin_) &&
         message.body.is_object() && text_member(message.body, "token") == token_;
}

// Needs settings_ and backup_ to exist already. The lambdas capture this object, which also owns
// the table that keeps them.
void Application::add_commands() {
  add_greeting(commands_);
  commands_.add("print.paper", CommandTable::AtOnce([this](const nlohmann::json& args) {
                  return choose_paper(args);
                }));
  commands_.add("window.openLines", CommandTable::AtOnce([this](const nlohmann::json& args) {
                  return open_lines(args);
                }));
  settings_->add_commands(commands_);
  backup_->add_commands(commands_);
}

// Every path uses the responder once: it is either called here or moved into the command table.
void Application::handle_message(const PageMessage& message, Responder respond) {
  const auto& body = message.body;
  if (!from_own_page(message)) return respond(refuse("the host answers only its own page"));
  const auto kind = text_member(body, "kind");
  if (kind == "invoke") {
    const auto command = body.find("command");
    if (command == body.end() || !command->is_string())
      return respond(refuse("a command call needs the command's name"));
    // value() throws on anything but an object; from_own_page() has already made sure of one. A
    // call without args gets an empty object.
    return commands_.dispatch(command->get<std::string>(),
                              body.value("args", nlohmann::json::object()), std::move(respond));
  }
  if (kind == "alert") {
    shell_.show_box({std::string(config::package.name), text_member(body, "text")});
    return respond({true, nullptr});
  }
  if (kind == "open") return respond(open(body));
  if (kind == "about")
    return respond({true, {{"name", config::package.name}, {"version", config::package.version}}});
  // A missing kind, or one that is no text, ends up here too, with an empty name in the answer.
  respond(refuse("the service \"" + kind + "\" is not available"));
}

// The rule for addresses is applied before the shell is asked, and the two refusals differ so that
// the page can tell a forbidden address from a failed opening.
Reply Application::open(const nlohmann::json& body) {
  const auto address = text_member(body, "address");
  if (!may_open_address(address)) return refuse("the address may not be opened: " + address);
  if (!shell_.open_address(address)) return refuse("the address could not be opened: " + address);
  return {true, nullptr};
}

// A request that cannot be read leaves the paper set earlier as it was.
CommandOutcome Application::choose_paper(const nlohmann::json& args) {
  auto paper = read_paper_request(args);
  if (auto* refusal = std::get_if<Refusal>(&paper)) return std::move(*refusal);
  shell_.set_next_print_paper(std::move(std::get<PaperChoice>(paper)));
  return Answer{nullptr};
}

// The page reports its count of open lines in advance, so the question is already with the shell
// when the user closes the window.
CommandOutcome Application::open_lines(const nlohmann::json& args) {
  const auto count = open_lines_argument(args);
  if (const auto* refusal = std::get_if<Refusal>(&count)) return *refusal;
  shell_.ask_before_close(close_question(std::get<long long>(count)));
  return Answer{nullptr};
}

void Application::keep_place(const WindowPlace& place) const {
  if (settings_folder_.empty()) return;
  // Only the next start would miss it, where the window then opens centred.
  if (const auto error = save_window_place(settings_folder_, place))
    std::fprintf(stderr, "varnello: the window's place could not be kept: %s\n",
                 error.message().c_str());
}

// A link to a web page clicked in the window fails both inner tests, is opened outside and then
// refused here. A new window skips those tests, so even the page's own address is refused in one.
// Whether the outside program opened does not change the verdict.
NavigationVerdict Application::decide_navigation(const Navigation& navigation) {
  const auto& address = navigation.address;
  if (!navigation.new_window) {
    if (within_origin(address, origin_) || is_empty_frame(address)) return NavigationVerdict::allow;
    if (is_page_data(address)) return NavigationVerdict::download;
  }
  // The window never leaves its page and never opens another window. A web,
  // mail or telephone address the user clicked opens in its own program.
  if (navigation.user_gesture && may_open_address(address)) shell_.open_address(address);
  return NavigationVerdict::refuse;
}

// The full stop is added here, so the error text should come without one.
void Application::download_finished(const DownloadOutcome& outcome) {
  shell_.show_box({std::string(config::package.name),
                   outcome.saved ? "The file was saved as " + outcome.path + "."
                                 : "The file could not be saved: " + outcome.error + "."});
}

// The source is a function expression, and the brackets added here call it with the token. A
// semicolon at the end of the source would break that call.
std::string Application::startup_script() const {
  return std::string(startup_script_source()) + "(" + script_literal(token_) + ");\n";
}

}  // namespace varnello
