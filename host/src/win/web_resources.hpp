// The page's files as the web view's responses.
#pragma once

#include <optional>

#include "WebView2.h"
#include "serving.hpp"
#include "win/com.hpp"

namespace varnello::win {

// The response for a request: the body, status 200, the content type and the
// response's own headers; for no response, 404 with no body, so the web view
// shows its own error for the resource.
HRESULT web_response(ICoreWebView2Environment* environment, const std::optional<Response>& response,
                     ComPtr<ICoreWebView2WebResourceResponse>& out);

}  // namespace varnello::win
