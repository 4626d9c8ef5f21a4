// The shell on Linux: GTK 3 and WebKitGTK (API 4.1): the window and its web
// view, the page's scheme, messages from page script and their answers,
// navigation, downloads, message boxes, the paper of a print (the print
// dialog is WebKit's own), the user's folders, a folder chooser, the
// question before closing on an invoice not saved, the window's place
// between starts, and the way back to the UI loop. Its helpers live in
// gtk/: owning handles, the profile lock, the folder chooser, the close
// question's dialog, the window's place, and the test hook of test builds.
#include <glib-unix.h>
#include <glib/gstdio.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "download_name.hpp"
#include "gtk/close_dialog.hpp"
#include "gtk/folder_chooser.hpp"
#include "gtk/owned.hpp"
#include "gtk/profile_lock.hpp"
#include "gtk/test_hook.hpp"
#include "gtk/window_keeper.hpp"
#include "painting.hpp"
#include "shell.hpp"

namespace varnello {

namespace {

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

class GtkShell final : public Shell {
 public:
  GtkShell() : hook_([this] { return !downloads_.empty(); }) {}

  ~GtkShell() override {
    for (auto& [download, state] : downloads_) {
      g_signal_handlers_disconnect_by_data(download, this);
      g_object_unref(download);
    }
    if (window_) {
      // the program that was told of the window's place may be gone
      g_signal_handlers_disconnect_by_data(window_, this);
      gtk_widget_destroy(window_);
    }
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
  void on_window_place(PlaceHandler handler) override { place_handler_ = std::move(handler); }

  ProfileClaim claim_profile(std::string_view profile_folder_name) override {
    return profile_.claim(profile_folder_name, [this] {
      if (window_) gtk_window_present(GTK_WINDOW(window_));
      hook_.presented();
    });
  }
  std::optional<std::string> create_window(const WindowSetup& setup) override;
  void show_box(const MessageBox& box) override;
  void ask_before_close(std::optional<CloseQuestion> question) override {
    close_question_ = std::move(question);
  }
  bool open_address(const std::string& address) override;
  void set_next_print_paper(PaperChoice paper) override { next_paper_ = std::move(paper); }
  UserFolders user_folders() const override;
  void post_to_ui(std::function<void()> task) override;
  void choose_folder(const std::string& title, const std::string& start_folder,
                     FolderChosen chosen) override;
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
  static gboolean on_print(WebKitWebView*, WebKitPrintOperation* operation, gpointer data);
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data);
  static void on_window_destroyed(GtkWidget*, gpointer data);
  static gboolean on_terminate(gpointer data);

  std::string scheme_;
  SchemeHandler scheme_handler_;
  MessageHandler message_handler_;
  NavigationHandler navigation_handler_;
  DownloadHandler download_handler_;
  PlaceHandler place_handler_;

  ProfileLock profile_;
  Owned<WebKitWebContext> context_;
  Owned<WebKitUserContentManager> content_;
  GtkWidget* window_ = nullptr;                         // owned by GTK until destroyed
  WebKitWebView* view_ = nullptr;                       // owned by window_
  std::map<WebKitDownload*, DownloadState> downloads_;  // each holds a reference
  PaperChoice next_paper_;
  std::optional<CloseQuestion> close_question_;
  GtkWidget* asking_ = nullptr;  // the close question while it is shown
  WindowKeeper keeper_;
  TestHook hook_;
};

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
  keeper_.open(GTK_WINDOW(window_), options, setup.place, place_handler_);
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
  g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(on_window_destroyed), this);

  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(),
                                       "user-content-manager", content_.get(), "settings",
                                       settings.get(), nullptr));
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view_, "permission-request", G_CALLBACK(on_permission_request), nullptr);
  g_signal_connect(view_, "print", G_CALLBACK(on_print), this);
  if (options.file_drop) {
    g_signal_connect(view_, "drag-motion", G_CALLBACK(on_drag_motion), nullptr);
    g_signal_connect(view_, "drag-drop", G_CALLBACK(on_drag_drop), nullptr);
  }
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  hook_.attach(window_, view_, content_.get());

  webkit_web_view_load_uri(view_, setup.start_address.c_str());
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

// The print dialog opens on the paper the page asked for, without margins
// of its own: the page's layouts carry their margins inside. The print
// after this one is the dialog's own again.
gboolean GtkShell::on_print(WebKitWebView*, WebKitPrintOperation* operation, gpointer data) {
  const auto paper = std::exchange(static_cast<GtkShell*>(data)->next_paper_, std::nullopt);
  if (!paper) return FALSE;
  // a paper GTK knows by its PWG name shows under its own name in the dialog
  GtkPaperSize* size =
      paper->name.starts_with("iso_")
          ? gtk_paper_size_new(paper->name.c_str())
          : gtk_paper_size_new_custom(paper->name.c_str(), paper->display_name.c_str(),
                                      paper->width_mm, paper->height_mm, GTK_UNIT_MM);
  const Owned<GtkPageSetup> setup(gtk_page_setup_new());
  gtk_page_setup_set_paper_size(setup.get(), size);
  gtk_paper_size_free(size);
  gtk_page_setup_set_orientation(setup.get(), GTK_PAGE_ORIENTATION_PORTRAIT);
  gtk_page_setup_set_top_margin(setup.get(), 0, GTK_UNIT_MM);
  gtk_page_setup_set_bottom_margin(setup.get(), 0, GTK_UNIT_MM);
  gtk_page_setup_set_left_margin(setup.get(), 0, GTK_UNIT_MM);
  gtk_page_setup_set_right_margin(setup.get(), 0, GTK_UNIT_MM);
  webkit_print_operation_set_page_setup(operation, setup.get());
  return FALSE;
}

UserFolders GtkShell::user_folders() const {
  // XDG names the documents folder (user-dirs.dirs); GLib reports none when
  // it is not named.
  const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
  return {documents && *documents ? std::optional<std::string>(documents) : std::nullopt,
          g_get_home_dir(), g_get_user_config_dir(), g_get_user_data_dir()};
}

void GtkShell::post_to_ui(std::function<void()> task) { run_on_ui_loop(std::move(task)); }

void GtkShell::choose_folder(const std::string& title, const std::string& start_folder,
                             FolderChosen chosen) {
  if (hook_.intercepts_folder_chooser(title, start_folder, chosen)) return;
  choose_folder_natively(window_ ? GTK_WINDOW(window_) : nullptr, title, start_folder,
                         std::move(chosen));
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
  // The reply and the page's script context are kept until the handler
  // answers, which may be after a folder chooser or file work.
  // (Shared, not unique: a Responder's sender is copyable.)
  const std::shared_ptr<WebKitScriptMessageReply> kept(webkit_script_message_reply_ref(reply),
                                                       webkit_script_message_reply_unref);
  const std::shared_ptr<JSCContext> context(JSC_CONTEXT(g_object_ref(jsc_value_get_context(value))),
                                            GObjectUnref());
  Responder respond([reply = kept, context](const Reply& answer) {
    const auto text = nlohmann::json{{"ok", answer.ok}, {"value", answer.value}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
    const Owned<JSCValue> result(jsc_value_new_from_json(context.get(), text.c_str()));
    webkit_script_message_reply_return_value(reply.get(), result.get());
  });
  if (self->message_handler_)
    self->message_handler_(message, std::move(respond));
  else
    respond({false, "the host takes no messages"});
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

// The user's close: with an invoice open and not saved, it asks first, and
// only "Keep it for next time" closes (the invoice is on disk already).
gboolean GtkShell::on_delete(GtkWidget*, GdkEvent*, gpointer data) {
  auto* self = static_cast<GtkShell*>(data);
  if (!self->close_question_) return FALSE;
  if (self->asking_) {
    gtk_window_present(GTK_WINDOW(self->asking_));
    return TRUE;
  }
  self->asking_ =
      ask_close_question(GTK_WINDOW(self->window_), *self->close_question_, [self](bool close) {
        self->asking_ = nullptr;
        if (close && self->window_) gtk_widget_destroy(self->window_);
      });
  self->hook_.close_question_shown(self->asking_);
  return TRUE;
}

void GtkShell::on_window_destroyed(GtkWidget*, gpointer data) {
  auto* self = static_cast<GtkShell*>(data);
  self->keeper_.flush();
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

void tell_start_failure(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

ShellStart make_platform_shell(std::string_view program_name, std::string_view application_name) {
  g_set_prgname(std::string(program_name).c_str());
  g_set_application_name(std::string(application_name).c_str());
  // With no GPU, WebKit's GPU painting runs on OpenGL emulated on the CPU,
  // which is slower than Skia's own CPU painting (the first screen took about
  // a third longer). A choice already made in the environment stands.
  if (!has_render_node("/dev/dri")) g_setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", FALSE);
  // No arguments are handed to GTK: the program takes none.
  if (!gtk_init_check(nullptr, nullptr)) return {nullptr, display_problem()};
  return {std::make_unique<GtkShell>(), {}};
}

}  // namespace varnello
