// The options the web view's environment is created with. The SDK's own
// implementation needs WRL parts MinGW lacks, so the program has its own.
#pragma once

#include <string_view>

#include "WebView2.h"
#include "win/com.hpp"

namespace varnello::win {

// No engine options of the program's own, the SDK's browser version as the
// oldest it works with, and the page's scheme `scheme` registered: secure
// (the page is a secure context), with an authority ("varnello://app"), and
// allowed to be reached from `origin`, its own origin.
ComPtr<ICoreWebView2EnvironmentOptions> environment_options(std::wstring_view scheme,
                                                            std::wstring_view origin);

}  // namespace varnello::win
