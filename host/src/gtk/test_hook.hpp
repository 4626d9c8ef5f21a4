// The test hook of the GTK back end: what the window tests see and steer.
// Only a test build (VARNELLO_TEST_HOOKS=ON) compiles it, from test_hook.cpp,
// where its events and environment variables are listed; a release build
// gets the empty one below and reads no environment of its own.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gtk/signals.hpp"
#include "shell.hpp"

namespace varnello {

#ifdef VARNELLO_TEST_HOOKS

class TestHook {
 public:
  // `downloads_active` tells whether a download is still under way.
  explicit TestHook(std::function<bool()> downloads_active);

  void attach(GtkWidget* window, WebKitWebView* view, WebKitUserContentManager* content);
  void window_gone();
  void presented();
  void box_shown(GtkWidget* dialog);
  void close_question_shown(GtkWidget* dialog);
  // Whether the hook took `address` instead of the system opening it.
  bool intercepts_open(const std::string& address);
  // Whether the hook answered the folder chooser instead of the user.
  bool intercepts_folder_chooser(const std::string& title, const std::string& start_folder,
                                 const Shell::FolderChosen& chosen);
  void download_done(const DownloadOutcome& outcome);

 private:
  void loaded(WebKitWebView* view);
  static void on_script_finished(GObject* view, GAsyncResult* result, gpointer data);
  void print(WebKitPrintOperation* operation);
  static gboolean press_print(gpointer);

  void script_done();
  void exit_if_done();

  std::function<bool()> downloads_active_;
  std::string script_path_;
  std::string print_path_;
  std::optional<std::string> chosen_folder_;  // "-": cancel
  bool exit_after_script_ = false;
  bool close_after_script_ = false;  // as the user's close button does
  bool close_boxes_ = false;
  std::string close_answer_;  // "keep" or "back"; empty: the question stays
  bool script_started_ = false;
  bool script_finished_ = false;
  bool print_failed_ = false;
  int prints_ = 0;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  std::vector<Connection> connections_;
};

#else

class TestHook {
 public:
  explicit TestHook(const std::function<bool()>&) {}
  void attach(GtkWidget*, WebKitWebView*, WebKitUserContentManager*) {}
  void window_gone() {}
  void presented() {}
  void box_shown(GtkWidget*) {}
  void close_question_shown(GtkWidget*) {}
  bool intercepts_open(const std::string&) { return false; }
  bool intercepts_folder_chooser(const std::string&, const std::string&,
                                 const Shell::FolderChosen&) {
    return false;
  }
  void download_done(const DownloadOutcome&) {}
};

#endif

}  // namespace varnello
