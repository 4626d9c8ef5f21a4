// Downloads from the page: saved in the user's Downloads folder under the
// name the page gave, or " (1)", " (2)"... when it is taken, with no download
// bar of the web view's own; each outcome is told once it is known.
#pragma once

#include <map>
#include <string>

#include "WebView2.h"
#include "shell.hpp"
#include "win/com.hpp"

namespace varnello::win {

class Downloads {
 public:
  Downloads() = default;
  Downloads(const Downloads&) = delete;
  Downloads& operator=(const Downloads&) = delete;
  ~Downloads() { detach(); }

  // Follows the downloads of `webview`, telling `done` how each ended.
  HRESULT attach(ICoreWebView2* webview, Shell::DownloadHandler done);
  // Stops following them; downloads under way are told no more.
  void detach();

 private:
  struct Tracked {
    ComPtr<ICoreWebView2DownloadOperation> operation;
    EventRegistrationToken changed{};
    std::string reserved;  // the empty file that holds the name
  };

  HRESULT starting(ICoreWebView2DownloadStartingEventArgs* args);
  HRESULT changed(ICoreWebView2DownloadOperation* operation);

  ComPtr<ICoreWebView2_4> webview_;
  EventRegistrationToken starting_token_{};
  Shell::DownloadHandler done_;
  std::map<ICoreWebView2DownloadOperation*, Tracked> tracked_;
};

}  // namespace varnello::win
