// The program itself, over any Shell: serves the embedded page, answers the
// page's messages (its commands through one table, into which the settings
// and backup services add theirs), keeps the web view on its own origin, tells the user where
// downloads went, opens the window where it was last closed, and asks before
// it closes on an invoice that is not saved.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backup/backup_service.hpp"
#include "command_table.hpp"
#include "embedded_files.hpp"
#include "settings_service.hpp"
#include "shell.hpp"

namespace varnello {

// The origin this build's page is loaded from: the embedded page's private
// origin, or the development server in a development build.
std::string_view build_page_origin();

// A fresh secret that the start-up script sends with every message.
std::string new_message_token();

class Application {
 public:
  Application(Shell& shell, const EmbeddedFiles& page, std::string_view origin, std::string token);

  // Registers the handlers with the shell and creates the window. Returns why
  // it failed, if it did.
  std::optional<std::string> start(const Icon& icon);

  std::optional<Response> serve(std::string_view address) const;
  // Answers a message from page script through `respond`: at once, or,
  // for a command that works on files, once its work is done.
  void handle_message(const PageMessage& message, Responder respond);

  const CommandTable& commands() const { return commands_; }
  NavigationVerdict decide_navigation(const Navigation& navigation);
  void download_finished(const DownloadOutcome& outcome);

  // The start-up script with this run's token spliced in.
  std::string startup_script() const;

 private:
  bool from_own_page(const PageMessage& message) const;
  void add_commands();
  Reply open(const nlohmann::json& body);
  CommandOutcome choose_paper(const nlohmann::json& args);
  CommandOutcome open_lines(const nlohmann::json& args);
  void keep_place(const WindowPlace& place) const;

  Shell& shell_;
  const EmbeddedFiles& page_;
  std::string origin_;
  std::string token_;
  CommandTable commands_;
  // From start() on; the settings outlive the backups, which use them.
  std::unique_ptr<SettingsService> settings_;
  std::unique_ptr<BackupService> backup_;
  // The settings folder, where the window's place is kept; empty when the
  // desktop names no configuration folder.
  std::filesystem::path settings_folder_;
};

// The start-up script's source (startup_script.js): a function expression
// that takes the token.
std::string_view startup_script_source();

}  // namespace varnello
