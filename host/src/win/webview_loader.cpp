/*
 * Finds the WebView2 loader's functions and the installed Runtime's version, or returns a text
 * saying why it cannot. load_webview builds the DLL's full path from the executable's folder,
 * loads it and looks up two exports; it calls one at once for the version and hands the other to
 * the caller. The module stays loaded, since create_environment points into it.
 */
#include "win/webview_loader.hpp"

#include <string_view>

#include "win/com.hpp"
#include "win/text.hpp"
#include "win/windows.hpp"

namespace varnello::win {

const char* const runtime_missing =
    "the Microsoft Edge WebView2 Runtime, which shows its screens, is not installed on this "
    "computer.\n\nInstall the Evergreen WebView2 Runtime from Microsoft's WebView2 page, "
    "https://developer.microsoft.com/microsoft-edge/webview2/ (\"Evergreen Bootstrapper\" or "
    "\"Evergreen Standalone Installer\", x64), then start varnello again. Windows 11 has it "
    "built in";

namespace {

using GetVersion = HRESULT(STDAPICALLTYPE*)(PCWSTR browser_folder, LPWSTR* version);

std::wstring program_folder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    // A path that does not fit is cut off and the buffer's size returned, so only a smaller length
    // is a whole path: 260 from the first buffer of 260 leads to a try with 520.
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  // The last separator is kept, so that a file name can be appended directly.
  const auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

template <typename Function>
Function function_of(HMODULE module, const char* name) {
  // GetProcAddress hands out every export as one type.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

std::variant<WebViewLoader, std::string> load_webview() {
  const auto loader_path = program_folder() + L"WebView2Loader.dll";
  // These flags need a full path, and they limit the search for the DLL's own dependencies to its
  // folder and System32, leaving out the current directory and PATH.
  HMODULE module = LoadLibraryExW(loader_path.c_str(), nullptr,
                                  LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!module)
    return "its file WebView2Loader.dll is missing beside " + narrow(program_folder()) +
           "varnello.exe; install varnello again";
  WebViewLoader loader;
  loader.create_environment = function_of<WebViewLoader::CreateEnvironment>(
      module, "CreateCoreWebView2EnvironmentWithOptions");
  const auto get_version =
      function_of<GetVersion>(module, "GetAvailableCoreWebView2BrowserVersionString");
  if (!loader.create_environment || !get_version)
    return "its file WebView2Loader.dll is damaged; install varnello again";
  CoString version;
  const HRESULT found = get_version(nullptr, version.out());
  if (FAILED(found) || version.view().empty()) return runtime_missing;
  loader.runtime_version = version.view();
  return loader;
}

}  // namespace varnello::win
