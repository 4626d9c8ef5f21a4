// Owning handles for the GLib, GTK and WebKit objects the back end makes, so
// that no path leaks one, the two small helpers that hand such objects
// straight on, and the way onto the UI loop.
#pragma once

#include <glib-object.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <string>

namespace varnello {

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

struct UserScriptUnref {
  void operator()(WebKitUserScript* script) const { webkit_user_script_unref(script); }
};
using OwnedUserScript = std::unique_ptr<WebKitUserScript, UserScriptUnref>;

// Runs `task` once on the UI loop (the default main context), soon and never
// within this call; callable from any thread.
inline void run_on_ui_loop(std::function<void()> task) {
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(task)),
      [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

// `name` in `folder`, with the platform's separator.
inline std::string joined_path(const char* folder, const std::string& name) {
  return OwnedText(g_build_filename(folder, name.c_str(), nullptr)).get();
}

// Adds `source` to the main frame of every page, to run before the page's own.
inline void add_startup_script(WebKitUserContentManager* content, const char* source) {
  const OwnedUserScript script(webkit_user_script_new(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
                                                      nullptr, nullptr));
  webkit_user_content_manager_add_script(content, script.get());
}

}  // namespace varnello
