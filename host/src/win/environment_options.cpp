/*
 * Builds the COM objects that tell WebView2 how to create its environment: an options object
 * holding one custom scheme registration. WebView2 reads them through the getters, which hand out
 * fresh CoTaskMem copies of strings and arrays for the caller to free. The values are fixed at
 * construction, so the setters answer E_NOTIMPL. Both objects begin with a reference count of 1,
 * which environment_options() hands to a ComPtr.
 */
#include "win/environment_options.hpp"

#include <string>
#include <vector>

namespace varnello::win {

namespace {

// The Runtime version of the SDK release restored (webview2-sdk.csproj);
// older Runtimes lack what the program calls.
constexpr std::wstring_view target_browser_version = L"131.0.2903.40";

class SchemeRegistration final : public ComObject<ICoreWebView2CustomSchemeRegistration> {
 public:
  // Keeps its own copies of both texts, since the object can outlive what the views point to.
  SchemeRegistration(std::wstring_view scheme, std::wstring_view origin)
      : ComObject(IID_ICoreWebView2CustomSchemeRegistration), scheme_(scheme), origin_(origin) {}

  HRESULT STDMETHODCALLTYPE get_SchemeName(LPWSTR* name) override {
    return co_string(scheme_, name);
  }
  HRESULT STDMETHODCALLTYPE get_TreatAsSecure(BOOL* secure) override {
    if (!secure) return E_POINTER;
    *secure = TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_TreatAsSecure(BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAllowedOrigins(UINT32* count, LPWSTR** origins) override {
    if (!count || !origins) return E_POINTER;
    *origins = static_cast<LPWSTR*>(CoTaskMemAlloc(sizeof(LPWSTR)));
    if (!*origins) return E_OUTOFMEMORY;
    // The array has one slot, filled with a separately allocated string. When that copy fails the
    // array is freed and nulled here, so the caller is left with nothing to free, and the count is
    // set only on success.
    if (const HRESULT result = co_string(origin_, *origins); FAILED(result)) {
      CoTaskMemFree(*origins);
      *origins = nullptr;
      return result;
    }
    *count = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetAllowedOrigins(UINT32, LPCWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_HasAuthorityComponent(BOOL* has) override {
    if (!has) return E_POINTER;
    *has = TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_HasAuthorityComponent(BOOL) override { return E_NOTIMPL; }

 private:
  std::wstring scheme_;
  std::wstring origin_;
};

// The options object answers for both interfaces it implements.
class Options final : public ICoreWebView2EnvironmentOptions,
                      public ICoreWebView2EnvironmentOptions4 {
 public:
  explicit Options(ComPtr<ICoreWebView2CustomSchemeRegistration> scheme)
      : scheme_(std::move(scheme)) {}
  Options(const Options&) = delete;
  Options& operator=(const Options&) = delete;
  virtual ~Options() = default;

  // ComObject serves a single interface, so this class counts and answers for itself. IUnknown can
  // be reached through either base, but COM needs the same pointer for every IUnknown query, so
  // the first base is used for it.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    // The casts matter: the two bases sit at different addresses within the object, so a pointer
    // to one cannot serve as the other.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ICoreWebView2EnvironmentOptions))
      *object = static_cast<ICoreWebView2EnvironmentOptions*>(this);
    else if (IsEqualIID(iid, IID_ICoreWebView2EnvironmentOptions4))
      *object = static_cast<ICoreWebView2EnvironmentOptions4*>(this);
    else
      *object = nullptr;
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* value) override {
    return co_string(L"", value);
  }
  HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* value) override { return co_string(L"", value); }
  HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* value) override {
    return co_string(target_browser_version, value);
  }
  HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* allow) override {
    if (!allow) return E_POINTER;
    *allow = FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL) override {
    return E_NOTIMPL;
  }

  HRESULT STDMETHODCALLTYPE GetCustomSchemeRegistrations(
      UINT32* count, ICoreWebView2CustomSchemeRegistration*** registrations) override {
    if (!count || !registrations) return E_POINTER;
    *registrations = static_cast<ICoreWebView2CustomSchemeRegistration**>(
        CoTaskMemAlloc(sizeof(ICoreWebView2CustomSchemeRegistration*)));
    if (!*registrations) return E_OUTOFMEMORY;
    // CopyTo adds a reference for the caller, who releases it apart from the one scheme_ keeps.
    scheme_.CopyTo(*registrations);
    *count = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE
  SetCustomSchemeRegistrations(UINT32, ICoreWebView2CustomSchemeRegistration**) override {
    return E_NOTIMPL;
  }

 private:
  ComPtr<ICoreWebView2CustomSchemeRegistration> scheme_;
  std::atomic<ULONG> references_{1};
};

}  // namespace

ComPtr<ICoreWebView2EnvironmentOptions> environment_options(std::wstring_view scheme,
                                                            std::wstring_view origin) {
  ComPtr<ICoreWebView2CustomSchemeRegistration> registration;
  registration.Attach(new SchemeRegistration(scheme, origin));
  ComPtr<ICoreWebView2EnvironmentOptions> options;
  // A new Options already counts 1, and Attach takes that over without adding; a plain assignment
  // would leave it at 2 and the object would never be freed. `registration` is copied in, so its
  // object counts 2 until this function returns and the local pointer goes, leaving the options as
  // its holder.
  options.Attach(static_cast<ICoreWebView2EnvironmentOptions*>(new Options(registration)));
  return options;
}

}  // namespace varnello::win
