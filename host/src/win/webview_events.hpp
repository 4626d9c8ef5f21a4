// The web view's events the program answers, registered together, each token
// kept, and removed together: requests for the page's scheme, messages from
// page script, navigations (of the page and of its frames), requests for new
// windows, and permission requests, which are all refused.
#pragma once

#include <functional>
#include <string_view>

#include "WebView2.h"
#include "win/com.hpp"

namespace varnello::win {

class WebViewEvents {
 public:
  struct Handlers {
    std::function<HRESULT(ICoreWebView2WebResourceRequestedEventArgs*)> resource;
    std::function<HRESULT(ICoreWebView2WebMessageReceivedEventArgs*)> message;
    std::function<HRESULT(ICoreWebView2NavigationStartingEventArgs*)> navigation;
    std::function<HRESULT(ICoreWebView2NewWindowRequestedEventArgs*)> new_window;
  };

  WebViewEvents() = default;
  WebViewEvents(const WebViewEvents&) = delete;
  WebViewEvents& operator=(const WebViewEvents&) = delete;
  ~WebViewEvents() { detach(); }

  // Registers every handler; requests under `scheme` ("varnello") go to
  // `resource`. The first failure, if any.
  HRESULT attach(ICoreWebView2* webview, std::wstring_view scheme, Handlers handlers);
  void detach();

 private:
  ComPtr<ICoreWebView2> webview_;
  Handlers handlers_;
  EventRegistrationToken resource_{}, message_{}, navigation_{}, frame_navigation_{}, new_window_{},
      permission_{};
};

}  // namespace varnello::win
