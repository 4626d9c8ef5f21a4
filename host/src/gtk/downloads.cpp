#include "gtk/downloads.hpp"

#include <glib/gstdio.h>

#include "download_name.hpp"

namespace varnello {

void Downloads::follow(WebKitWebContext* context, Done done) {
  done_ = std::move(done);
  started_ = connect(context, "download-started",
                     [this](WebKitWebContext*, WebKitDownload* download) { started(download); });
}

void Downloads::started(WebKitDownload* download) {
  auto& state = downloads_[download];
  state.download.reset(WEBKIT_DOWNLOAD(g_object_ref(download)));
  state.connections.push_back(
      connect(download, "decide-destination",
              [this, &state](WebKitDownload*, gchar* suggested) -> gboolean {
                choose_destination(state, suggested);
                return TRUE;
              }));
  state.connections.push_back(connect(download, "failed", [&state](WebKitDownload*, GError* error) {
    if (state.error.empty()) state.error = error->message;
    // Leave no empty or half-written file behind.
    if (!state.path.empty()) g_remove(state.path.c_str());
  }));
  state.connections.push_back(
      connect(download, "finished", [this](WebKitDownload* ended) { finished(ended); }));
}

void Downloads::choose_destination(Download& state, const char* suggested) {
  const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  if (!folder || !*folder || g_mkdir_with_parents(folder, 0755) != 0) folder = g_get_home_dir();
  // The host picks a free name itself and creates the file at once: WebKit
  // would fail a data: download onto an existing file and overwrite with a
  // blob: one.
  const auto path = reserve_free_file(folder, safe_file_name(suggested ? suggested : ""));
  if (!path) {
    state.error = std::string("no file could be created in ") + folder;
    webkit_download_cancel(state.download.get());
    return;
  }
  state.path = path->string();
  webkit_download_set_allow_overwrite(state.download.get(), TRUE);  // the file reserved above
  webkit_download_set_destination(state.download.get(), state.path.c_str());
}

void Downloads::finished(WebKitDownload* download) {
  const auto found = downloads_.find(download);
  if (found == downloads_.end()) return;
  const DownloadOutcome outcome{found->second.error.empty(), found->second.path,
                                found->second.error};
  // GLib keeps the handler running now until it returns.
  downloads_.erase(found);
  if (done_) done_(outcome);
}

}  // namespace varnello
