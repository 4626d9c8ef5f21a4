// The shell on Linux: GTK 3 and WebKitGTK (API 4.1). Everything that talks
// to GTK or WebKit lives in this file.
#include <gio/gunixsocketaddress.h>
#include <glib-unix.h>
#include <glib/gstdio.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "download_name.hpp"
#include "shell.hpp"
#include "single_instance.hpp"

namespace varnello {

namespace {

struct GObjectUnref {
  void operator()(gpointer object) const {
    if (object) g_object_unref(object);
  }
};
template <typename T>
using Owned = std::unique_ptr<T, GObjectUnref>;

struct GFree {
  void operator()(gpointer memory) const { g_free(memory); }
};
using OwnedText = std::unique_ptr<char, GFree>;

struct ErrorFree {
  void operator()(GError* error) const {
    if (error) g_error_free(error);
  }
};
using OwnedError = std::unique_ptr<GError, ErrorFree>;

struct BytesUnref {
  void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
};
using OwnedBytes = std::unique_ptr<GBytes, BytesUnref>;

// Adds `source` to the main frame of every page, to run before the page's own.
void add_startup_script(WebKitUserContentManager* content, const char* source) {
  const std::unique_ptr<WebKitUserScript, decltype(&webkit_user_script_unref)> script(
      webkit_user_script_new(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr),
      webkit_user_script_unref);
  webkit_user_content_manager_add_script(content, script.get());
}

std::string joined_path(const char* folder, const std::string& name) {
  return OwnedText(g_build_filename(folder, name.c_str(), nullptr)).get();
}

// Only to explain to the user why no window could be opened.
std::string display_problem() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool has_x11 = x11 && *x11;
  const bool has_wayland = wayland && *wayland;
  if (!has_x11 && !has_wayland)
    return "no graphical display could be opened (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  return std::string("no graphical display could be opened (") +
         (has_wayland ? "WAYLAND_DISPLAY is \"" + std::string(wayland) + "\""
                      : "DISPLAY is \"" + std::string(x11) + "\"") +
         ")";
}

// A drag of files from another program: text/uri-list from no widget of ours.
bool is_outside_file_drag(GdkDragContext* context) {
  if (gtk_drag_get_source_widget(context)) return false;
  for (GList* target = gdk_drag_context_list_targets(context); target; target = target->next) {
    const OwnedText name(gdk_atom_name(GDK_POINTER_TO_ATOM(target->data)));
    if (name && std::strcmp(name.get(), "text/uri-list") == 0) return true;
  }
  return false;
}

// Files dropped on the window are the host's: they never reach the page.
gboolean on_drag_motion(GtkWidget*, GdkDragContext* context, gint, gint, guint time, gpointer) {
  if (!is_outside_file_drag(context)) return FALSE;
  gdk_drag_status(context, static_cast<GdkDragAction>(0), time);
  return TRUE;
}

gboolean on_drag_drop(GtkWidget*, GdkDragContext* context, gint, gint, guint time, gpointer) {
  if (!is_outside_file_drag(context)) return FALSE;
  gtk_drag_finish(context, FALSE, FALSE, time);
  return TRUE;
}

// No native service beyond those the host offers: every permission the page
// could ask for (location, camera, notifications, clipboard, ...) is refused.
gboolean on_permission_request(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
  webkit_permission_request_deny(request);
  return TRUE;
}

#ifdef VARNELLO_TEST_HOOKS

// The test hook, compiled into test builds only (VARNELLO_TEST_HOOKS=ON); a
// release build has none and reads no environment of its own. The hook is
// steered by environment variables and reports on standard output, one JSON
// object a line, each with "event" and "t" (microseconds on the monotonic
// clock, CLOCK_MONOTONIC, to compare with the time a test started the
// program):
//
//   VARNELLO_TEST_SCRIPT=<file.js>   once the page first finishes loading, run
//       the file in the page as the body of an async function, and report
//       {"event":"script-result","value":<its value as JSON>} or
//       {"event":"script-error","message":...}
//   VARNELLO_TEST_EXIT=after-script  then close the window and end, as soon as
//       no download or print is under way
//   VARNELLO_TEST_BOXES=close        close each message box, as if OK were
//       pressed, right after reporting it
//   VARNELLO_TEST_PRINT_TO=<file.pdf>  print requests print into that file
//       without a dialog
//
// Events:
//   window        the window is shown: title, role, width, height (logical
//                 pixels), resizable, decorated
//   first-script  a script ran in a new page of the main frame: address
//   loaded        a page finished loading: address
//   load-failed   address, message
//   message-box   title, text, icon, message_type, buttons, modal, transient
//   download      path; download-failed: path, message
//   open-address  address (reported instead of opened: tests start no browser)
//   printed       path; print-failed: message
// The program also ends on SIGTERM, so a test may stop it at any point.
class TestHook {
 public:
  explicit TestHook(std::function<bool()> downloads_active)
      : downloads_active_(std::move(downloads_active)) {
    const auto read = [](const char* name) {
      const char* value = std::getenv(name);
      return std::string(value ? value : "");
    };
    script_path_ = read("VARNELLO_TEST_SCRIPT");
    exit_after_script_ = read("VARNELLO_TEST_EXIT") == "after-script";
    close_boxes_ = read("VARNELLO_TEST_BOXES") == "close";
    print_path_ = read("VARNELLO_TEST_PRINT_TO");
  }

  void attach(GtkWidget* window, WebKitWebView* view, WebKitUserContentManager* content) {
    window_ = window;
    view_ = view;
    g_signal_connect(window, "map-event", G_CALLBACK(on_map), this);
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), this);
    g_signal_connect(view, "load-failed", G_CALLBACK(on_load_failed), this);
    if (!print_path_.empty()) g_signal_connect(view, "print", G_CALLBACK(on_print), this);
    webkit_user_content_manager_register_script_message_handler(content, "varnelloTest");
    g_signal_connect(content, "script-message-received::varnelloTest", G_CALLBACK(on_first_script),
                     this);
    add_startup_script(content,
                       "window.webkit.messageHandlers.varnelloTest.postMessage(location.href);");
  }

  void window_gone() {
    window_ = nullptr;
    view_ = nullptr;
  }

  void presented() { report({{"event", "presented"}}); }

  void box_shown(GtkWidget* dialog) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GtkWidget* image = gtk_message_dialog_get_image(GTK_MESSAGE_DIALOG(dialog));
    GtkWidget* actions = gtk_dialog_get_action_area(GTK_DIALOG(dialog));
    G_GNUC_END_IGNORE_DEPRECATIONS
    const char* icon = nullptr;
    if (GTK_IS_IMAGE(image)) gtk_image_get_icon_name(GTK_IMAGE(image), &icon, nullptr);
    auto buttons = nlohmann::json::array();
    GList* children = gtk_container_get_children(GTK_CONTAINER(actions));
    for (GList* child = children; child; child = child->next)
      if (GTK_IS_BUTTON(child->data)) {
        std::string label = gtk_button_get_label(GTK_BUTTON(child->data));
        std::erase(label, '_');  // the mnemonic mark
        buttons.push_back(label);
      }
    g_list_free(children);
    GtkMessageType type = GTK_MESSAGE_OTHER;
    gchar* text = nullptr;
    g_object_get(dialog, "message-type", &type, "text", &text, nullptr);
    const OwnedText owned_text(text);
    report({{"event", "message-box"},
            {"title", gtk_window_get_title(GTK_WINDOW(dialog))},
            {"text", text ? text : ""},
            {"icon", icon ? icon : ""},
            {"message_type", type == GTK_MESSAGE_INFO ? "info" : "other"},
            {"buttons", buttons},
            {"modal", static_cast<bool>(gtk_window_get_modal(GTK_WINDOW(dialog)))},
            {"transient",
             window_ && gtk_window_get_transient_for(GTK_WINDOW(dialog)) == GTK_WINDOW(window_)}});
    if (close_boxes_) gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  }

  // Tests never start another program: the address is reported instead.
  bool intercepts_open(const std::string& address) {
    report({{"event", "open-address"}, {"address", address}});
    return true;
  }

  void download_done(const DownloadOutcome& outcome) {
    if (outcome.saved)
      report({{"event", "download"}, {"path", outcome.path}});
    else
      report({{"event", "download-failed"}, {"path", outcome.path}, {"message", outcome.error}});
    exit_if_done();
  }

 private:
  static void report(nlohmann::json event) {
    event["t"] = g_get_monotonic_time();
    const auto line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
  }

  static gboolean on_map(GtkWidget* window, GdkEvent*, gpointer) {
    int width = 0, height = 0;
    gtk_window_get_size(GTK_WINDOW(window), &width, &height);
    const char* role = gtk_window_get_role(GTK_WINDOW(window));
    report({{"event", "window"},
            {"title", gtk_window_get_title(GTK_WINDOW(window))},
            {"role", role ? role : ""},
            {"width", width},
            {"height", height},
            {"resizable", static_cast<bool>(gtk_window_get_resizable(GTK_WINDOW(window)))},
            {"decorated", static_cast<bool>(gtk_window_get_decorated(GTK_WINDOW(window)))}});
    return FALSE;
  }

  static void on_first_script(WebKitUserContentManager*, gpointer, gpointer data) {
    auto* hook = static_cast<TestHook*>(data);
    const char* uri = hook->view_ ? webkit_web_view_get_uri(hook->view_) : nullptr;
    report({{"event", "first-script"}, {"address", uri ? uri : ""}});
  }

  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    if (event != WEBKIT_LOAD_FINISHED) return;
    auto* hook = static_cast<TestHook*>(data);
    const char* uri = webkit_web_view_get_uri(view);
    report({{"event", "loaded"}, {"address", uri ? uri : ""}});
    if (hook->script_started_ || hook->script_path_.empty()) return;
    hook->script_started_ = true;
    gchar* body = nullptr;
    gsize length = 0;
    GError* error = nullptr;
    if (!g_file_get_contents(hook->script_path_.c_str(), &body, &length, &error)) {
      const OwnedError owned(error);
      report({{"event", "script-error"}, {"message", error->message}});
      hook->script_done();
      return;
    }
    const OwnedText owned_body(body);
    webkit_web_view_call_async_javascript_function(view, body, static_cast<gssize>(length), nullptr,
                                                   nullptr, nullptr, nullptr, on_script_finished,
                                                   hook);
  }

  static gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error,
                                 gpointer) {
    report({{"event", "load-failed"}, {"address", uri ? uri : ""}, {"message", error->message}});
    return FALSE;
  }

  static void on_script_finished(GObject* view, GAsyncResult* result, gpointer data) {
    GError* error = nullptr;
    const Owned<JSCValue> value(webkit_web_view_call_async_javascript_function_finish(
        WEBKIT_WEB_VIEW(view), result, &error));
    const OwnedError owned(error);
    if (!value) {
      report({{"event", "script-error"}, {"message", error ? error->message : "no value"}});
    } else {
      const OwnedText json(jsc_value_is_undefined(value.get()) ? nullptr
                                                               : jsc_value_to_json(value.get(), 0));
      report({{"event", "script-result"},
              {"value", json ? nlohmann::json::parse(json.get(), nullptr, false) : nullptr}});
    }
    static_cast<TestHook*>(data)->script_done();
  }

  // The print dialog opens as it would for the user, already set to print
  // into the file; the hook presses Print once the dialog has found that
  // printer. WebKit prints the frame that asked, as the dialog would.
  static gboolean on_print(WebKitWebView*, WebKitPrintOperation* operation, gpointer data) {
    auto* hook = static_cast<TestHook*>(data);
    const Owned<GtkPrintSettings> settings(gtk_print_settings_new());
    gtk_print_settings_set_printer(settings.get(), print_to_file);
    gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    const OwnedText uri(g_filename_to_uri(hook->print_path_.c_str(), nullptr, nullptr));
    gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_URI, uri.get());
    webkit_print_operation_set_print_settings(operation, settings.get());
    ++hook->prints_;
    hook->print_failed_ = false;
    g_object_ref(operation);
    g_signal_connect(operation, "failed", G_CALLBACK(on_print_failed), hook);
    g_signal_connect(operation, "finished", G_CALLBACK(on_print_finished), hook);
    g_timeout_add(50, press_print, hook);
    return FALSE;
  }

  static gboolean press_print(gpointer) {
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

  static void on_print_failed(WebKitPrintOperation*, GError* error, gpointer data) {
    static_cast<TestHook*>(data)->print_failed_ = true;
    report({{"event", "print-failed"}, {"message", error->message}});
  }

  static void on_print_finished(WebKitPrintOperation* operation, gpointer data) {
    auto* hook = static_cast<TestHook*>(data);
    if (!hook->print_failed_) report({{"event", "printed"}, {"path", hook->print_path_}});
    --hook->prints_;
    g_signal_handlers_disconnect_by_data(operation, hook);
    g_object_unref(operation);
    hook->exit_if_done();
  }

  static constexpr const char* print_to_file = "Print to File";

  void script_done() {
    script_finished_ = true;
    exit_if_done();
  }

  void exit_if_done() {
    if (!exit_after_script_ || !script_finished_ || prints_ > 0 || downloads_active_()) return;
    if (window_) gtk_widget_destroy(window_);
  }

  std::function<bool()> downloads_active_;
  std::string script_path_;
  std::string print_path_;
  bool exit_after_script_ = false;
  bool close_boxes_ = false;
  bool script_started_ = false;
  bool script_finished_ = false;
  bool print_failed_ = false;
  int prints_ = 0;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
};

#else

// A release build has no test hook.
class TestHook {
 public:
  explicit TestHook(const std::function<bool()>&) {}
  void attach(GtkWidget*, WebKitWebView*, WebKitUserContentManager*) {}
  void window_gone() {}
  void presented() {}
  void box_shown(GtkWidget*) {}
  bool intercepts_open(const std::string&) { return false; }
  void download_done(const DownloadOutcome&) {}
};

#endif

class GtkShell final : public Shell {
 public:
  GtkShell() : hook_([this] { return !downloads_.empty(); }) {}

  ~GtkShell() override {
    for (auto& [download, state] : downloads_) {
      g_signal_handlers_disconnect_by_data(download, this);
      g_object_unref(download);
    }
    if (window_) gtk_widget_destroy(window_);
  }

  void serve_scheme(std::string_view scheme, SchemeHandler handler) override {
    scheme_ = scheme;
    scheme_handler_ = std::move(handler);
  }
  void on_message(MessageHandler handler) override { message_handler_ = std::move(handler); }
  void on_navigation(NavigationHandler handler) override {
    navigation_handler_ = std::move(handler);
  }
  void on_download(DownloadHandler handler) override { download_handler_ = std::move(handler); }

  ProfileClaim claim_profile(std::string_view profile_folder_name) override;
  std::optional<std::string> create_window(const WindowSetup& setup) override;
  void show_box(const MessageBox& box) override;
  bool open_address(const std::string& address) override;
  int run() override;

 private:
  struct DownloadState {
    std::string path;
    std::string error;
  };

  static void on_scheme_request(WebKitURISchemeRequest* request, gpointer data);
  static gboolean on_script_message(WebKitUserContentManager*, JSCValue* value,
                                    WebKitScriptMessageReply* reply, gpointer data);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer data);
  static void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer data);
  static gboolean on_decide_destination(WebKitDownload* download, gchar* suggested, gpointer data);
  static void on_download_failed(WebKitDownload* download, GError* error, gpointer data);
  static void on_download_finished(WebKitDownload* download, gpointer data);
  static void on_window_destroyed(GtkWidget*, gpointer data);
  static gboolean on_later_start(GSocketService*, GSocketConnection* connection, GObject*,
                                 gpointer data);
  static gboolean on_terminate(gpointer data);

  std::string scheme_;
  SchemeHandler scheme_handler_;
  MessageHandler message_handler_;
  NavigationHandler navigation_handler_;
  DownloadHandler download_handler_;

  Owned<GSocketService> later_starts_;  // listens while this run uses the profile
  Owned<WebKitWebContext> context_;
  Owned<WebKitUserContentManager> content_;
  GtkWidget* window_ = nullptr;                         // owned by GTK until destroyed
  WebKitWebView* view_ = nullptr;                       // owned by window_
  std::map<WebKitDownload*, DownloadState> downloads_;  // each holds a reference
  TestHook hook_;
};

namespace {

// Where the run that uses the profile folder `profile_folder_name` listens.
Owned<GSocketAddress> instance_address(std::string_view profile_folder_name) {
  const auto folder = joined_path(g_get_user_data_dir(), std::string(profile_folder_name));
  const auto name = instance_socket_name(folder);
  return Owned<GSocketAddress>(g_unix_socket_address_new_with_type(
      name.data(), static_cast<gint>(name.size()), G_UNIX_SOCKET_ADDRESS_ABSTRACT));
}

// Asks the run listening at `address` to bring its window to the front;
// whether it answered that it did. That run may still be starting, so a
// refused connection is tried again for a few seconds.
bool ask_to_present(GSocketAddress* address) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    const Owned<GSocketClient> client(g_socket_client_new());
    g_socket_client_set_timeout(client.get(), 5);
    GError* error = nullptr;
    const Owned<GSocketConnection> connection(
        g_socket_client_connect(client.get(), G_SOCKET_CONNECTABLE(address), nullptr, &error));
    const OwnedError owned(error);
    if (!connection) {
      g_usleep(100 * 1000);
      continue;
    }
    auto* stream = G_IO_STREAM(connection.get());
    char answer[32] = {};
    gsize got = 0;
    return g_output_stream_write_all(g_io_stream_get_output_stream(stream), present_request.data(),
                                     present_request.size(), nullptr, nullptr, nullptr) &&
           g_input_stream_read_all(g_io_stream_get_input_stream(stream), answer,
                                   presented_answer.size(), &got, nullptr, nullptr) &&
           std::string_view(answer, got) == presented_answer;
  }
  return false;
}

// Tells the user, before any window of this run exists, and waits for OK.
void tell_before_window(const std::string& text) {
  GtkWidget* box = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING,
                                          GTK_BUTTONS_OK, "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(box), g_get_application_name());
  gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
}

}  // namespace

// The profile is guarded by a listening socket in Linux's abstract namespace,
// named after the profile folder: binding it succeeds for one run only, and
// the kernel lets go of it when that run ends, however it ends.
ProfileClaim GtkShell::claim_profile(std::string_view profile_folder_name) {
  const auto address = instance_address(profile_folder_name);
  GError* error = nullptr;
  const Owned<GSocket> socket(
      g_socket_new(G_SOCKET_FAMILY_UNIX, G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_DEFAULT, &error));
  if (socket && g_socket_bind(socket.get(), address.get(), FALSE, &error) &&
      g_socket_listen(socket.get(), &error)) {
    later_starts_.reset(g_socket_service_new());
    if (g_socket_listener_add_socket(G_SOCKET_LISTENER(later_starts_.get()), socket.get(), nullptr,
                                     &error)) {
      g_signal_connect(later_starts_.get(), "incoming", G_CALLBACK(on_later_start), this);
      g_socket_service_start(later_starts_.get());
      return ProfileClaim::claimed;
    }
  }
  const OwnedError owned(error);
  if (!error || !g_error_matches(error, G_IO_ERROR, G_IO_ERROR_ADDRESS_IN_USE)) {
    // Nothing else uses the profile as far as can be told; run unguarded.
    std::fprintf(stderr, "varnello: a second start will not find this window (%s)\n",
                 error ? error->message : "no socket");
    return ProfileClaim::claimed;
  }
  if (ask_to_present(address.get())) return ProfileClaim::shown_elsewhere;
  tell_before_window(
      "varnello is already running, but its window does not answer. Close it, or end it, "
      "then start varnello again. A second window is not opened: two windows writing the same "
      "accounts at once would refuse each other's writes.");
  return ProfileClaim::busy_elsewhere;
}

// A later start of the program, as the same user: brings the window to the
// front and says so. Anyone else's connection is closed unanswered.
gboolean GtkShell::on_later_start(GSocketService*, GSocketConnection* connection, GObject*,
                                  gpointer data) {
  auto* self = static_cast<GtkShell*>(data);
  GError* error = nullptr;
  const Owned<GCredentials> peer(
      g_socket_get_credentials(g_socket_connection_get_socket(connection), &error));
  const OwnedError owned(error);
  if (!peer || g_credentials_get_unix_user(peer.get(), nullptr) != getuid()) return TRUE;
  // The request is a few bytes, sent at once; a connection that sends
  // something else, or nothing for a second, is closed unanswered.
  g_socket_set_timeout(g_socket_connection_get_socket(connection), 1);
  char request[16] = {};
  gsize got = 0;
  if (!g_input_stream_read_all(g_io_stream_get_input_stream(G_IO_STREAM(connection)), request,
                               present_request.size(), &got, nullptr, nullptr) ||
      std::string_view(request, got) != present_request)
    return TRUE;
  if (self->window_) gtk_window_present(GTK_WINDOW(self->window_));
  self->hook_.presented();
  g_output_stream_write_all(g_io_stream_get_output_stream(G_IO_STREAM(connection)),
                            presented_answer.data(), presented_answer.size(), nullptr, nullptr,
                            nullptr);
  return TRUE;
}

std::optional<std::string> GtkShell::create_window(const WindowSetup& setup) {
  // The profile: the page's IndexedDB database and everything else the web
  // view keeps, under the user's data folder. Only the user may read it.
  const auto data_folder = joined_path(g_get_user_data_dir(), setup.profile_folder_name);
  const auto cache_folder = joined_path(g_get_user_cache_dir(), setup.profile_folder_name);
  if (g_mkdir_with_parents(data_folder.c_str(), 0700) != 0)
    return "its data folder " + data_folder + " could not be created (" + g_strerror(errno) + ")";
  const Owned<WebKitWebsiteDataManager> data(
      webkit_website_data_manager_new("base-data-directory", data_folder.c_str(),
                                      "base-cache-directory", cache_folder.c_str(), nullptr));
  context_.reset(webkit_web_context_new_with_website_data_manager(data.get()));
  if (!scheme_.empty()) {
    webkit_web_context_register_uri_scheme(context_.get(), scheme_.c_str(), on_scheme_request, this,
                                           nullptr);
    // Secure, so the page is a secure context; CORS-enabled, so its module
    // script (crossorigin) loads. Not local: that would break module scripts
    // and history navigation.
    auto* security = webkit_web_context_get_security_manager(context_.get());
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme_.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme_.c_str());
  }
  g_signal_connect(context_.get(), "download-started", G_CALLBACK(on_download_started), this);

  content_.reset(webkit_user_content_manager_new());
  if (!webkit_user_content_manager_register_script_message_handler_with_reply(content_.get(),
                                                                              "varnello", nullptr))
    return "the page's message channel could not be set up";
  g_signal_connect(content_.get(), "script-message-with-reply-received::varnello",
                   G_CALLBACK(on_script_message), this);
  add_startup_script(content_.get(), setup.startup_script.c_str());

  const Owned<WebKitSettings> settings(webkit_settings_new());
#ifdef VARNELLO_DEV_URL
  webkit_settings_set_enable_developer_extras(settings.get(), TRUE);
#endif
  webkit_settings_set_javascript_can_open_windows_automatically(settings.get(), FALSE);

  const auto& options = setup.options;
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window_), std::string(options.title).c_str());
  gtk_window_set_role(GTK_WINDOW(window_), std::string(options.label).c_str());
  // GTK sizes in logical pixels: 800 × 600 is 1200 × 900 on a 150 % display.
  gtk_window_set_default_size(GTK_WINDOW(window_), static_cast<int>(options.width),
                              static_cast<int>(options.height));
  gtk_window_set_resizable(GTK_WINDOW(window_), options.resizable);
  gtk_window_set_decorated(GTK_WINDOW(window_), options.decorations);
  gtk_window_set_deletable(GTK_WINDOW(window_), options.closable);
  gtk_window_set_keep_above(GTK_WINDOW(window_), options.always_on_top);
  gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window_), options.skip_taskbar);
  gtk_window_set_focus_on_map(GTK_WINDOW(window_), options.focused);
  if (!setup.icon.rgba.empty()) {
    // The pixels are static, so the pixbuf can borrow them.
    const OwnedBytes pixels(g_bytes_new_static(setup.icon.rgba.data(), setup.icon.rgba.size()));
    const Owned<GdkPixbuf> icon(gdk_pixbuf_new_from_bytes(pixels.get(), GDK_COLORSPACE_RGB, TRUE, 8,
                                                          setup.icon.width, setup.icon.height,
                                                          setup.icon.width * 4));
    gtk_window_set_icon(GTK_WINDOW(window_), icon.get());
  }
  g_signal_connect(window_, "destroy", G_CALLBACK(on_window_destroyed), this);

  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(),
                                       "user-content-manager", content_.get(), "settings",
                                       settings.get(), nullptr));
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view_, "permission-request", G_CALLBACK(on_permission_request), nullptr);
  if (options.file_drop) {
    g_signal_connect(view_, "drag-motion", G_CALLBACK(on_drag_motion), nullptr);
    g_signal_connect(view_, "drag-drop", G_CALLBACK(on_drag_drop), nullptr);
  }
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  hook_.attach(window_, view_, content_.get());

  webkit_web_view_load_uri(view_, setup.start_address.c_str());
  if (options.maximized) gtk_window_maximize(GTK_WINDOW(window_));
  if (options.fullscreen) gtk_window_fullscreen(GTK_WINDOW(window_));
  if (options.visible) gtk_widget_show_all(window_);
  gtk_widget_grab_focus(GTK_WIDGET(view_));
  return std::nullopt;
}

void GtkShell::show_box(const MessageBox& box) {
  // Shown, not run: the box never blocks the event loop or the page, and
  // several boxes stack up.
  GtkWidget* dialog = gtk_message_dialog_new(
      window_ ? GTK_WINDOW(window_) : nullptr,
      static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      GTK_MESSAGE_INFO, GTK_BUTTONS_OK, "%s", box.text.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), box.title.c_str());
  // GTK 3 draws no icon in a message box unless one is set.
  GtkWidget* icon = gtk_image_new_from_icon_name("dialog-information", GTK_ICON_SIZE_DIALOG);
  gtk_widget_show(icon);
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(dialog), icon);
  G_GNUC_END_IGNORE_DEPRECATIONS
  // Setting an image makes it a box of no kind; it is an information box.
  g_object_set(dialog, "message-type", GTK_MESSAGE_INFO, nullptr);
  g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  gtk_widget_show(dialog);
  hook_.box_shown(dialog);
}

bool GtkShell::open_address(const std::string& address) {
  if (hook_.intercepts_open(address)) return true;
  GError* error = nullptr;
  const bool opened = gtk_show_uri_on_window(window_ ? GTK_WINDOW(window_) : nullptr,
                                             address.c_str(), GDK_CURRENT_TIME, &error);
  const OwnedError owned(error);
  if (!opened) g_warning("%s could not be opened: %s", address.c_str(), error->message);
  return opened;
}

int GtkShell::run() {
  // A polite stop (logout, kill) closes the window like the user would.
  const guint term = g_unix_signal_add(SIGTERM, on_terminate, this);
  const guint interrupt = g_unix_signal_add(SIGINT, on_terminate, this);
  if (window_) gtk_main();
  g_source_remove(term);
  g_source_remove(interrupt);
  return 0;
}

void GtkShell::on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  auto* self = static_cast<GtkShell*>(data);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  auto response =
      self->scheme_handler_ ? self->scheme_handler_(uri ? uri : "") : std::optional<Response>();
  if (!response) {
    const OwnedError error(
        g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "%s was not found", uri ? uri : ""));
    webkit_uri_scheme_request_finish_error(request, error.get());
    return;
  }
  auto* body = new std::vector<std::uint8_t>(std::move(response->body));
  const OwnedBytes bytes(g_bytes_new_with_free_func(
      body->data(), body->size(),
      [](gpointer owner) { delete static_cast<std::vector<std::uint8_t>*>(owner); }, body));
  const auto length = static_cast<gint64>(g_bytes_get_size(bytes.get()));
  const Owned<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes.get()));
  const Owned<WebKitURISchemeResponse> reply(webkit_uri_scheme_response_new(stream.get(), length));
  webkit_uri_scheme_response_set_status(reply.get(), 200, nullptr);
  webkit_uri_scheme_response_set_content_type(reply.get(),
                                              std::string(response->content_type).c_str());
  // The type goes into the headers as well, so page script sees it too.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", std::string(response->content_type).c_str());
  for (const auto& [name, value] : response->headers)
    soup_message_headers_append(headers, name.c_str(), value.c_str());
  webkit_uri_scheme_response_set_http_headers(reply.get(), headers);  // takes them
  webkit_uri_scheme_request_finish_with_response(request, reply.get());
}

gboolean GtkShell::on_script_message(WebKitUserContentManager*, JSCValue* value,
                                     WebKitScriptMessageReply* reply, gpointer data) {
  auto* self = static_cast<GtkShell*>(data);
  PageMessage message;
  const char* sender = self->view_ ? webkit_web_view_get_uri(self->view_) : nullptr;
  message.sender_address = sender ? sender : "";
  const OwnedText json(jsc_value_to_json(value, 0));
  if (json) message.body = nlohmann::json::parse(json.get(), nullptr, false);
  if (message.body.is_discarded()) message.body = nullptr;
  const Reply answer = self->message_handler_ ? self->message_handler_(message)
                                              : Reply{false, "the host takes no messages"};
  const auto text = nlohmann::json{{"ok", answer.ok}, {"value", answer.value}}.dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace);
  const Owned<JSCValue> result(jsc_value_new_from_json(jsc_value_get_context(value), text.c_str()));
  webkit_script_message_reply_return_value(reply, result.get());
  return TRUE;
}

gboolean GtkShell::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                    WebKitPolicyDecisionType type, gpointer data) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
    return FALSE;  // responses: WebKit's own handling
  auto* self = static_cast<GtkShell*>(data);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const Navigation navigation{
      .address = uri ? uri : "",
      .new_window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION,
      .user_gesture = static_cast<bool>(webkit_navigation_action_is_user_gesture(action)),
  };
  const auto verdict =
      self->navigation_handler_ ? self->navigation_handler_(navigation) : NavigationVerdict::refuse;
  switch (verdict) {
    case NavigationVerdict::allow: webkit_policy_decision_use(decision); break;
    case NavigationVerdict::download: webkit_policy_decision_download(decision); break;
    case NavigationVerdict::refuse: webkit_policy_decision_ignore(decision); break;
  }
  return TRUE;
}

void GtkShell::on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer data) {
  auto* self = static_cast<GtkShell*>(data);
  self->downloads_.emplace(download, DownloadState{});
  g_object_ref(download);
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), self);
  g_signal_connect(download, "failed", G_CALLBACK(on_download_failed), self);
  g_signal_connect(download, "finished", G_CALLBACK(on_download_finished), self);
}

gboolean GtkShell::on_decide_destination(WebKitDownload* download, gchar* suggested,
                                         gpointer data) {
  auto* self = static_cast<GtkShell*>(data);
  auto& state = self->downloads_[download];
  const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  if (!folder || !*folder || g_mkdir_with_parents(folder, 0755) != 0) folder = g_get_home_dir();
  // The host picks a free name itself and creates the file at once: WebKit
  // would fail a data: download onto an existing file and overwrite with a
  // blob: one.
  const auto path = reserve_free_file(folder, safe_file_name(suggested ? suggested : ""));
  if (!path) {
    state.error = std::string("no file could be created in ") + folder;
    webkit_download_cancel(download);
    return TRUE;
  }
  state.path = path->string();
  webkit_download_set_allow_overwrite(download, TRUE);  // the empty file reserved above
  webkit_download_set_destination(download, state.path.c_str());
  return TRUE;
}

void GtkShell::on_download_failed(WebKitDownload* download, GError* error, gpointer data) {
  auto* self = static_cast<GtkShell*>(data);
  auto& state = self->downloads_[download];
  if (state.error.empty()) state.error = error->message;
  // Leave no empty or half-written file behind.
  if (!state.path.empty()) g_remove(state.path.c_str());
}

void GtkShell::on_download_finished(WebKitDownload* download, gpointer data) {
  auto* self = static_cast<GtkShell*>(data);
  const auto found = self->downloads_.find(download);
  if (found == self->downloads_.end()) return;
  const DownloadOutcome outcome{found->second.error.empty(), found->second.path,
                                found->second.error};
  self->downloads_.erase(found);
  g_signal_handlers_disconnect_by_data(download, self);
  g_object_unref(download);
  if (self->download_handler_) self->download_handler_(outcome);
  self->hook_.download_done(outcome);
}

void GtkShell::on_window_destroyed(GtkWidget*, gpointer data) {
  auto* self = static_cast<GtkShell*>(data);
  self->window_ = nullptr;
  self->view_ = nullptr;
  self->hook_.window_gone();
  if (gtk_main_level() > 0) gtk_main_quit();
}

gboolean GtkShell::on_terminate(gpointer data) {
  auto* self = static_cast<GtkShell*>(data);
  if (self->window_)
    gtk_widget_destroy(self->window_);
  else
    gtk_main_quit();
  return G_SOURCE_CONTINUE;
}

}  // namespace

ShellStart make_platform_shell(std::string_view program_name, std::string_view application_name) {
  g_set_prgname(std::string(program_name).c_str());
  g_set_application_name(std::string(application_name).c_str());
  // No arguments are handed to GTK: the program takes none.
  if (!gtk_init_check(nullptr, nullptr)) return {nullptr, display_problem()};
  return {std::make_unique<GtkShell>(), {}};
}

}  // namespace varnello
