// COM for the WebView2 back end, as MinGW allows: owned pointers
// (Microsoft::WRL::ComPtr), a query by the SDK's interface identifiers (its
// interfaces carry no __uuidof for MinGW), handlers made from C++ callables
// (MinGW's WRL has no Callback), and strings the callee frees.
#pragma once

#include <objbase.h>
#include <wrl/client.h>

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "win/windows.hpp"

namespace varnello::win {

using Microsoft::WRL::ComPtr;

// `to` as the interface `iid` of `from`; whether it has it.
template <typename To, typename From>
bool query(From* from, REFIID iid, ComPtr<To>& to) {
  to.Reset();
  return from && SUCCEEDED(from->QueryInterface(iid, reinterpret_cast<void**>(to.GetAddressOf())));
}

// A string from COM, freed with CoTaskMemFree.
class CoString {
 public:
  CoString() = default;
  CoString(const CoString&) = delete;
  CoString& operator=(const CoString&) = delete;
  ~CoString() { CoTaskMemFree(text_); }
  wchar_t** out() { return &text_; }
  std::wstring_view view() const { return text_ ? std::wstring_view(text_) : std::wstring_view(); }

 private:
  wchar_t* text_ = nullptr;
};

// A copy of `text` for COM to free (CoTaskMemFree), as a property getter
// hands out.
HRESULT co_string(std::wstring_view text, LPWSTR* out);

// What a reference-counted COM object of one interface shares.
template <typename Interface>
class ComObject : public Interface {
 public:
  explicit ComObject(REFIID iid) : iid_(iid) {}
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;
  virtual ~ComObject() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, iid_)) {
      *object = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 private:
  IID iid_;
  std::atomic<ULONG> references_{1};
};

template <typename Method>
struct HandlerOf;

// A handler interface: one Invoke, called on the UI thread.
template <typename Interface, typename... Args>
struct HandlerOf<HRESULT (Interface::*)(Args...)> {
  class Made final : public ComObject<Interface> {
   public:
    Made(REFIID iid, std::function<HRESULT(Args...)> function)
        : ComObject<Interface>(iid), function_(std::move(function)) {}
    HRESULT STDMETHODCALLTYPE Invoke(Args... args) override { return function_(args...); }

   private:
    std::function<HRESULT(Args...)> function_;
  };
};

// The handler `Interface` (identified by `iid`) that calls `function`.
template <typename Interface, typename Function>
ComPtr<Interface> handler(REFIID iid, Function&& function) {
  using Made = typename HandlerOf<decltype(&Interface::Invoke)>::Made;
  ComPtr<Interface> made;
  made.Attach(new Made(iid, std::forward<Function>(function)));
  return made;
}

}  // namespace varnello::win
