/*
 * Turns an optional Response into a WebView2 response: none becomes a 404 without a body,
 * otherwise a 200 with its bytes and headers.
 */
#include "win/web_resources.hpp"

#include <shlwapi.h>

#include <climits>
#include <string>

#include "win/text.hpp"

namespace varnello::win {

HRESULT web_response(ICoreWebView2Environment* environment, const std::optional<Response>& response,
                     ComPtr<ICoreWebView2WebResourceResponse>& out) {
  if (!response)
    return environment->CreateWebResourceResponse(nullptr, 404, L"Not Found", L"", &out);
  // SHCreateMemStream takes a UINT length, so the cast below would cut a larger size short.
  if (response->body.size() > UINT_MAX) return E_OUTOFMEMORY;
  // The stream holds its own copy of the bytes.
  ComPtr<IStream> body;
  body.Attach(SHCreateMemStream(response->body.data(), static_cast<UINT>(response->body.size())));
  if (!body) return E_OUTOFMEMORY;
  // CRLF goes before each further header, so the block does not end in one.
  std::string headers = "Content-Type: " + std::string(response->content_type);
  for (const auto& [name, value] : response->headers)
    headers.append("\r\n").append(name).append(": ").append(value);
  return environment->CreateWebResourceResponse(body.Get(), 200, L"OK", widen(headers).c_str(),
                                                &out);
}

}  // namespace varnello::win
