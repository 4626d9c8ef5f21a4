// The shell on Linux: GTK 3 and WebKitGTK (API 4.1): the window and its web
// view, the page's scheme, messages from page script and their answers,
// navigation, downloads, message boxes, the paper of a print (the print
// dialog is WebKit's own), the user's folders, a folder chooser, the
// question before closing on an invoice not saved, the window's place
// between starts, and the way back to the UI loop. Its helpers live in
// gtk/: owning handles, signal connections, the page's scheme and messages
// (page_bridge), downloads, what the view refuses, the profile lock, the folder chooser, the close
// question's dialog, the window's place, and the test hook of test builds.
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gtk/close_dialog.hpp"
#include "gtk/downloads.hpp"
#include "gtk/folder_chooser.hpp"
#include "gtk/owned.hpp"
#include "gtk/page_bridge.hpp"
#include "gtk/profile_lock.hpp"
#include "gtk/signals.hpp"
#include "gtk/test_hook.hpp"
#include "gtk/view_guards.hpp"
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

// The print dialog opens on `paper`, without margins of its own: the
// page's layouts carry their margins inside.
void set_paper(WebKitPrintOperation* operation, const PaperChoice& paper) {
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
}

NavigationVerdict verdict_on(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                             const Shell::NavigationHandler& decide) {
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const Navigation navigation{
      .address = uri ? uri : "",
      .new_window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION,
      .user_gesture = static_cast<bool>(webkit_navigation_action_is_user_gesture(action)),
  };
  return decide ? decide(navigation) : NavigationVerdict::refuse;
}

class GtkShell final : public ShellWithHandlers {
 public:
  GtkShell() : hook_([this] { return downloads_.active(); }) {}

  ~GtkShell() override {
    // the program that was told of the window's place may be gone
    window_signals_.clear();
    if (window_) gtk_widget_destroy(window_);
  }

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
  void connect_window();
  void connect_view();
  gboolean close_asked();
  void window_destroyed();
  static gboolean on_terminate(gpointer data);

  ProfileLock profile_;
  Owned<WebKitWebContext> context_;
  Owned<WebKitUserContentManager> content_;
  GtkWidget* window_ = nullptr;    // owned by GTK until destroyed
  WebKitWebView* view_ = nullptr;  // owned by window_
  Downloads downloads_;
  Connection messages_;
  std::vector<Connection> window_signals_;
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
  if (!scheme_.empty() && scheme_handler_)
    serve_scheme_in(context_.get(), scheme_, std::move(scheme_handler_));
  downloads_.follow(context_.get(), [this](const DownloadOutcome& outcome) {
    if (download_handler_) download_handler_(outcome);
    hook_.download_done(outcome);
  });

  content_.reset(webkit_user_content_manager_new());
  auto messages = carry_messages(
      content_.get(), "varnello",
      [this] {
        const char* sender = view_ ? webkit_web_view_get_uri(view_) : nullptr;
        return std::string(sender ? sender : "");
      },
      [this](const PageMessage& message, Responder respond) {
        if (message_handler_) return message_handler_(message, std::move(respond));
        respond({false, "the host takes no messages"});
      });
  if (!messages) return "the page's message channel could not be set up";
  messages_ = std::move(*messages);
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
  connect_window();

  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(),
                                       "user-content-manager", content_.get(), "settings",
                                       settings.get(), nullptr));
  connect_view();
  if (options.file_drop) refuse_file_drops(view_);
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
  connect_for_life(dialog, "response",
                   [](GtkDialog* self, gint) { gtk_widget_destroy(GTK_WIDGET(self)); });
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

void GtkShell::connect_window() {
  window_signals_.push_back(
      connect(window_, "delete-event", [this](GtkWidget*, GdkEvent*) { return close_asked(); }));
  window_signals_.push_back(
      connect(window_, "destroy", [this](GtkWidget*) { window_destroyed(); }));
}

// The view dies with the window, and the window before the shell: these
// handlers never outlive what they use.
void GtkShell::connect_view() {
  connect_for_life(view_, "decide-policy",
                   [this](WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type) -> gboolean {
                     if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
                         type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
                       return FALSE;  // responses: WebKit's own handling
                     switch (verdict_on(decision, type, navigation_handler_)) {
                       case NavigationVerdict::allow: webkit_policy_decision_use(decision); break;
                       case NavigationVerdict::download:
                         webkit_policy_decision_download(decision);
                         break;
                       case NavigationVerdict::refuse:
                         webkit_policy_decision_ignore(decision);
                         break;
                     }
                     return TRUE;
                   });
  refuse_permissions(view_);
  // The paper the page asked for, for this print only; the print after it
  // is the dialog's own again.
  connect_for_life(view_, "print",
                   [this](WebKitWebView*, WebKitPrintOperation* operation) -> gboolean {
                     if (const auto paper = std::exchange(next_paper_, std::nullopt))
                       set_paper(operation, paper);
                     return FALSE;
                   });
}

// The user's close: with an invoice open and not saved, it asks first, and
// only "Keep it for next time" closes (the invoice is on disk already).
gboolean GtkShell::close_asked() {
  if (!close_question_) return FALSE;
  if (asking_) {
    gtk_window_present(GTK_WINDOW(asking_));
    return TRUE;
  }
  asking_ = ask_close_question(GTK_WINDOW(window_), *close_question_, [this](bool close) {
    asking_ = nullptr;
    if (close && window_) gtk_widget_destroy(window_);
  });
  hook_.close_question_shown(asking_);
  return TRUE;
}

void GtkShell::window_destroyed() {
  keeper_.flush();
  window_ = nullptr;
  view_ = nullptr;
  hook_.window_gone();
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
