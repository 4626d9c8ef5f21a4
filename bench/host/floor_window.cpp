// The floor for varnello's start-up: the least a WebKitGTK program can do to
// show a page. One 800 × 600 window whose web view, with a profile of its own
// like varnello's, loads a trivial page (one line of text, so that its first
// painting can be told from a blank window); it reports, like varnello's test
// hook, when the page's first script runs and when the page has loaded, and
// ends on SIGTERM, as varnello does.
//
// Events on standard output, one JSON object a line, each with "t" in
// microseconds on the monotonic clock:
//   {"event":"first-script","t":...}   {"event":"loaded","t":...}
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace {

void report(const char* event) {
  std::printf("{\"event\":\"%s\",\"t\":%lld}\n", event,
              static_cast<long long>(g_get_monotonic_time()));
  std::fflush(stdout);
}

void on_first_script(WebKitUserContentManager*, gpointer, gpointer) { report("first-script"); }

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer) {
  if (event == WEBKIT_LOAD_FINISHED) report("loaded");
}

gboolean on_terminate(gpointer window) {
  gtk_widget_destroy(GTK_WIDGET(window));
  return G_SOURCE_REMOVE;
}

}  // namespace

int main() {
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fputs("floor_window: no display\n", stderr);
    return 1;
  }
  gchar* data = g_build_filename(g_get_user_data_dir(), "varnello-floor", nullptr);
  gchar* cache = g_build_filename(g_get_user_cache_dir(), "varnello-floor", nullptr);
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", data, "base-cache-directory", cache, nullptr);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler(content, "floor");
  g_signal_connect(content, "script-message-received::floor", G_CALLBACK(on_first_script), nullptr);
  WebKitUserScript* script = webkit_user_script_new(
      "window.webkit.messageHandlers.floor.postMessage(1);", WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                            "user-content-manager", content, nullptr));
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
  g_unix_signal_add(SIGTERM, on_terminate, window);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  // A trivial page that still runs a script, so "first script" means the
  // same in both programs, and shows a line of text to be seen painted.
  webkit_web_view_load_html(view, "<!doctype html><html><body><h1>varnello</h1></body></html>",
                            "about:blank");
  gtk_widget_show_all(window);
  gtk_main();

  g_object_unref(content);
  g_object_unref(context);
  g_object_unref(manager);
  g_free(cache);
  g_free(data);
  return 0;
}
