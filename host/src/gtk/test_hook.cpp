// The test hook, compiled into test builds only (VARNELLO_TEST_HOOKS=ON). It
// is steered by environment variables and reports on standard output, one
// JSON object a line, each with "event" and "t" (microseconds on the
// monotonic clock, CLOCK_MONOTONIC, to compare with the time a test started
// the program):
//
//   VARNELLO_TEST_SCRIPT=<file.js>   once the page first finishes loading, run
//       the file in the page as the body of an async function, and report
//       {"event":"script-result","value":<its value as JSON>} or
//       {"event":"script-error","message":...}
//   VARNELLO_TEST_EXIT=after-script  then close the window and end, as soon as
//       no download or print is under way
//   VARNELLO_TEST_EXIT=close-after-script  then close the window as its close
//       button does: with an invoice open, the close question is asked
//   VARNELLO_TEST_CLOSE_ANSWER=keep|back  answers the close question with
//       "Keep it for next time" or "Go back", right after reporting it
//   VARNELLO_TEST_BOXES=close        close each message box, as if OK were
//       pressed, right after reporting it
//   VARNELLO_TEST_PRINT_TO=<file.pdf>  print requests print into that file
//       without a dialog
//   VARNELLO_TEST_CHOOSE_FOLDER=<folder>  the folder chooser answers with the
//       folder at once, without a dialog; "-" answers as if cancelled
//
// Events:
//   window        the window is shown: title, role, width, height (logical
//                 pixels), x, y (its place on the screen), maximized,
//                 resizable, decorated
//   first-script  a script ran in a new page of the main frame: address
//   loaded        a page finished loading: address
//   load-failed   address, message
//   message-box   title, text, icon, message_type, buttons, modal, transient
//   close-question  title, text, buttons, modal, transient: the window was
//                 asked to close with an invoice open
//   download      path; download-failed: path, message
//   open-address  address (reported instead of opened: tests start no browser)
//   folder-chooser  title, start: the chooser was asked for (and answered
//                 by VARNELLO_TEST_CHOOSE_FOLDER when that is set)
//   printed       path; print-failed: message
//   presented     a later start brought the window to the front
//   note          value: what page script posted with
//                 window.webkit.messageHandlers.varnelloTestNote.postMessage(),
//                 so that a script can tell how the page goes on after its
//                 result (a restore's progress, say)
// The program also ends on SIGTERM, so a test may stop it at any point.
#include "gtk/test_hook.hpp"

#include <gtk/gtkunixprint.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <utility>

#include "gtk/owned.hpp"

namespace varnello {

namespace {

constexpr const char* print_to_file = "Print to File";

void report(nlohmann::json event) {
  event["t"] = g_get_monotonic_time();
  const auto line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
}

// The labels of the buttons in a dialog's action area, in order.
nlohmann::json button_labels(GtkWidget* actions) {
  auto buttons = nlohmann::json::array();
  GList* children = gtk_container_get_children(GTK_CONTAINER(actions));
  for (GList* child = children; child; child = child->next)
    if (GTK_IS_BUTTON(child->data)) {
      std::string label = gtk_button_get_label(GTK_BUTTON(child->data));
      std::erase(label, '_');  // the mnemonic mark
      buttons.push_back(label);
    }
  g_list_free(children);
  return buttons;
}

void report_window(GtkWindow* window) {
  int width = 0, height = 0;
  gtk_window_get_size(window, &width, &height);
  int x = 0, y = 0;
  gtk_window_get_position(window, &x, &y);
  const char* role = gtk_window_get_role(window);
  report({{"event", "window"},
          {"title", gtk_window_get_title(window)},
          {"role", role ? role : ""},
          {"width", width},
          {"height", height},
          {"x", x},
          {"y", y},
          {"maximized", static_cast<bool>(gtk_window_is_maximized(window))},
          {"resizable", static_cast<bool>(gtk_window_get_resizable(window))},
          {"decorated", static_cast<bool>(gtk_window_get_decorated(window))}});
}

// A value of page script as JSON; null for undefined or a value JSON cannot hold.
nlohmann::json json_of(JSCValue* value) {
  const OwnedText text(jsc_value_is_undefined(value) ? nullptr : jsc_value_to_json(value, 0));
  return text ? nlohmann::json::parse(text.get(), nullptr, false) : nullptr;
}

std::string dialog_text(GtkWidget* dialog) {
  gchar* text = nullptr;
  g_object_get(dialog, "text", &text, nullptr);
  const OwnedText owned(text);
  return text ? text : "";
}

}  // namespace

TestHook::TestHook(std::function<bool()> downloads_active)
    : downloads_active_(std::move(downloads_active)) {
  const auto read = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value ? value : "");
  };
  script_path_ = read("VARNELLO_TEST_SCRIPT");
  exit_after_script_ = read("VARNELLO_TEST_EXIT") == "after-script";
  close_after_script_ = read("VARNELLO_TEST_EXIT") == "close-after-script";
  close_boxes_ = read("VARNELLO_TEST_BOXES") == "close";
  close_answer_ = read("VARNELLO_TEST_CLOSE_ANSWER");
  print_path_ = read("VARNELLO_TEST_PRINT_TO");
  if (std::getenv("VARNELLO_TEST_CHOOSE_FOLDER"))
    chosen_folder_ = read("VARNELLO_TEST_CHOOSE_FOLDER");
}

void TestHook::attach(GtkWidget* window, WebKitWebView* view, WebKitUserContentManager* content) {
  window_ = window;
  view_ = view;
  connect_for_life(window, "map-event", [](GtkWidget* shown, GdkEvent*) -> gboolean {
    report_window(GTK_WINDOW(shown));
    return FALSE;
  });
  connections_.push_back(
      connect(view, "load-changed", [this](WebKitWebView* loading, WebKitLoadEvent event) {
        if (event == WEBKIT_LOAD_FINISHED) loaded(loading);
      }));
  connect_for_life(
      view, "load-failed",
      [](WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error) -> gboolean {
        report(
            {{"event", "load-failed"}, {"address", uri ? uri : ""}, {"message", error->message}});
        return FALSE;
      });
  if (!print_path_.empty())
    connections_.push_back(
        connect(view, "print", [this](WebKitWebView*, WebKitPrintOperation* operation) -> gboolean {
          print(operation);
          return FALSE;
        }));
  webkit_user_content_manager_register_script_message_handler(content, "varnelloTest");
  connections_.push_back(connect(content, "script-message-received::varnelloTest",
                                 [this](WebKitUserContentManager*, gpointer) {
                                   const char* uri =
                                       view_ ? webkit_web_view_get_uri(view_) : nullptr;
                                   report({{"event", "first-script"}, {"address", uri ? uri : ""}});
                                 }));
  add_startup_script(content,
                     "window.webkit.messageHandlers.varnelloTest.postMessage(location.href);");
  webkit_user_content_manager_register_script_message_handler(content, "varnelloTestNote");
  connections_.push_back(
      connect(content, "script-message-received::varnelloTestNote",
              [](WebKitUserContentManager*, WebKitJavascriptResult* message) {
                report({{"event", "note"},
                        {"value", json_of(webkit_javascript_result_get_js_value(message))}});
              }));
}

void TestHook::window_gone() {
  window_ = nullptr;
  view_ = nullptr;
}

void TestHook::presented() { report({{"event", "presented"}}); }

void TestHook::box_shown(GtkWidget* dialog) {
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  GtkWidget* image = gtk_message_dialog_get_image(GTK_MESSAGE_DIALOG(dialog));
  GtkWidget* actions = gtk_dialog_get_action_area(GTK_DIALOG(dialog));
  G_GNUC_END_IGNORE_DEPRECATIONS
  const char* icon = nullptr;
  if (GTK_IS_IMAGE(image)) gtk_image_get_icon_name(GTK_IMAGE(image), &icon, nullptr);
  GtkMessageType type = GTK_MESSAGE_OTHER;
  g_object_get(dialog, "message-type", &type, nullptr);
  report({{"event", "message-box"},
          {"title", gtk_window_get_title(GTK_WINDOW(dialog))},
          {"text", dialog_text(dialog)},
          {"icon", icon ? icon : ""},
          {"message_type", type == GTK_MESSAGE_INFO ? "info" : "other"},
          {"buttons", button_labels(actions)},
          {"modal", static_cast<bool>(gtk_window_get_modal(GTK_WINDOW(dialog)))},
          {"transient",
           window_ && gtk_window_get_transient_for(GTK_WINDOW(dialog)) == GTK_WINDOW(window_)}});
  if (close_boxes_) gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
}

void TestHook::close_question_shown(GtkWidget* dialog) {
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  GtkWidget* actions = gtk_dialog_get_action_area(GTK_DIALOG(dialog));
  G_GNUC_END_IGNORE_DEPRECATIONS
  report({{"event", "close-question"},
          {"title", gtk_window_get_title(GTK_WINDOW(dialog))},
          {"text", dialog_text(dialog)},
          {"buttons", button_labels(actions)},
          {"modal", static_cast<bool>(gtk_window_get_modal(GTK_WINDOW(dialog)))},
          {"transient",
           window_ && gtk_window_get_transient_for(GTK_WINDOW(dialog)) == GTK_WINDOW(window_)}});
  if (close_answer_ == "keep") gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  if (close_answer_ == "back") gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
}

// Tests never start another program: the address is reported instead.
bool TestHook::intercepts_open(const std::string& address) {
  report({{"event", "open-address"}, {"address", address}});
  return true;
}

bool TestHook::intercepts_folder_chooser(const std::string& title, const std::string& start_folder,
                                         const Shell::FolderChosen& chosen) {
  report({{"event", "folder-chooser"}, {"title", title}, {"start", start_folder}});
  if (!chosen_folder_) return false;
  // Answered from the UI loop later, as the dialog would be.
  auto answer = *chosen_folder_ == "-" ? std::nullopt : chosen_folder_;
  run_on_ui_loop([chosen, answer] { chosen(answer); });
  return true;
}

void TestHook::download_done(const DownloadOutcome& outcome) {
  if (outcome.saved)
    report({{"event", "download"}, {"path", outcome.path}});
  else
    report({{"event", "download-failed"}, {"path", outcome.path}, {"message", outcome.error}});
  exit_if_done();
}

void TestHook::loaded(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  report({{"event", "loaded"}, {"address", uri ? uri : ""}});
  if (script_started_ || script_path_.empty()) return;
  script_started_ = true;
  gchar* body = nullptr;
  gsize length = 0;
  GError* error = nullptr;
  if (!g_file_get_contents(script_path_.c_str(), &body, &length, &error)) {
    const OwnedError owned(error);
    report({{"event", "script-error"}, {"message", error->message}});
    script_done();
    return;
  }
  const OwnedText owned_body(body);
  webkit_web_view_call_async_javascript_function(view, body, static_cast<gssize>(length), nullptr,
                                                 nullptr, nullptr, nullptr, on_script_finished,
                                                 this);
}

void TestHook::on_script_finished(GObject* view, GAsyncResult* result, gpointer data) {
  GError* error = nullptr;
  const Owned<JSCValue> value(
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error));
  const OwnedError owned(error);
  if (!value) {
    report({{"event", "script-error"}, {"message", error ? error->message : "no value"}});
  } else {
    report({{"event", "script-result"}, {"value", json_of(value.get())}});
  }
  static_cast<TestHook*>(data)->script_done();
}

// The print dialog opens as it would for the user, already set to print
// into the file; the hook presses Print once the dialog has found that
// printer. WebKit prints the frame that asked, as the dialog would.
void TestHook::print(WebKitPrintOperation* operation) {
  const Owned<GtkPrintSettings> settings(gtk_print_settings_new());
  gtk_print_settings_set_printer(settings.get(), print_to_file);
  gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  const OwnedText uri(g_filename_to_uri(print_path_.c_str(), nullptr, nullptr));
  gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_URI, uri.get());
  webkit_print_operation_set_print_settings(operation, settings.get());
  ++prints_;
  print_failed_ = false;
  // Kept until it has finished; its handlers go with it.
  g_object_ref(operation);
  connect_for_life(operation, "failed", [this](WebKitPrintOperation*, GError* error) {
    print_failed_ = true;
    report({{"event", "print-failed"}, {"message", error->message}});
  });
  connect_for_life(operation, "finished", [this](WebKitPrintOperation* finished) {
    if (!print_failed_) report({{"event", "printed"}, {"path", print_path_}});
    --prints_;
    g_object_unref(finished);
    exit_if_done();
  });
  g_timeout_add(50, press_print, nullptr);
}

gboolean TestHook::press_print(gpointer) {
  bool pressed = false;
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item; item = item->next) {
    if (!GTK_IS_PRINT_UNIX_DIALOG(item->data) || !gtk_widget_get_visible(GTK_WIDGET(item->data)))
      continue;
    GtkPrinter* printer =
        gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(item->data));
    if (printer && std::strcmp(gtk_printer_get_name(printer), print_to_file) == 0) {
      gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_OK);
      pressed = true;
    }
  }
  g_list_free(windows);
  return pressed ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

void TestHook::script_done() {
  script_finished_ = true;
  exit_if_done();
}

void TestHook::exit_if_done() {
  if (!(exit_after_script_ || close_after_script_) || !script_finished_ || prints_ > 0 ||
      downloads_active_())
    return;
  if (!window_) return;
  if (close_after_script_)
    gtk_window_close(GTK_WINDOW(window_));
  else
    gtk_widget_destroy(window_);
}

}  // namespace varnello
