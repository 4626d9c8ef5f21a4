/*
 * Copies text into CoTaskMem memory with a terminating null; a four-letter word takes (4 + 1) * 2
 * = 10 bytes.
 */
#include "win/com.hpp"

#include <cstring>

namespace varnello::win {

HRESULT co_string(std::wstring_view text, LPWSTR* out) {
  if (!out) return E_POINTER;
  const auto bytes = (text.size() + 1) * sizeof(wchar_t);
  *out = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
  if (!*out) return E_OUTOFMEMORY;
  std::memcpy(*out, text.data(), text.size() * sizeof(wchar_t));
  (*out)[text.size()] = L'\0';
  return S_OK;
}

}  // namespace varnello::win
