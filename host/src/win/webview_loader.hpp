// The WebView2 loader (the SDK's WebView2Loader.dll, installed beside the
// program) and the WebView2 Runtime it finds on the computer.
#pragma once

#include <string>
#include <variant>

#include "WebView2.h"

namespace varnello::win {

struct WebViewLoader {
  using CreateEnvironment = HRESULT(STDAPICALLTYPE*)(
      PCWSTR browser_folder, PCWSTR user_data_folder, ICoreWebView2EnvironmentOptions* options,
      ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* done);
  CreateEnvironment create_environment = nullptr;
  std::wstring runtime_version;
};

// What a shop without the Runtime is told: what is missing and where to get it.
extern const char* const runtime_missing;

// Loads the loader from the program's own folder (never from elsewhere on
// the search path) and asks it for the installed Runtime; why the web view
// cannot be had, if it cannot.
std::variant<WebViewLoader, std::string> load_webview();

}  // namespace varnello::win
