// The page's downloads (a backup file it made, for one): each saved under a
// free name in the user's downloads folder (the home folder when there is
// none), never over an existing file, and nothing left behind when one
// fails.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gtk/owned.hpp"
#include "gtk/signals.hpp"
#include "shell.hpp"

namespace varnello {

class Downloads {
 public:
  using Done = std::function<void(const DownloadOutcome&)>;

  // Follows every download of `context` from now on, telling `done` how
  // each one ended.
  void follow(WebKitWebContext* context, Done done);
  // Whether a download is still under way.
  bool active() const { return !downloads_.empty(); }

 private:
  struct Download {
    Owned<WebKitDownload> download;
    std::string path;
    std::string error;
    std::vector<Connection> connections;  // last: disconnected before the download goes
  };

  void started(WebKitDownload* download);
  void choose_destination(Download& state, const char* suggested);
  void finished(WebKitDownload* download);

  Done done_;
  std::map<WebKitDownload*, Download> downloads_;
  Connection started_;  // last: no download starts once the others go
};

}  // namespace varnello
