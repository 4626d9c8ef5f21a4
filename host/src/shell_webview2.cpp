// The shell on Windows: a Win32 window with a WebView2 web view, the page's
// scheme served from the embedded files, page messages and their answers,
// navigation kept on the page's origin, downloads, the platform's dialogs,
// the window's place, one run per profile, the way back to the UI loop.
// Its helpers live in win/.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>

#include "file_system.hpp"
#include "numbered_message.hpp"
#include "shell.hpp"
#include "win/com.hpp"
#include "win/dialogs.hpp"
#include "win/downloads.hpp"
#include "win/environment_options.hpp"
#include "win/known_folders.hpp"
#include "win/profile_lock.hpp"
#include "win/text.hpp"
#include "win/ui_queue.hpp"
#include "win/web_resources.hpp"
#include "win/webview_events.hpp"
#include "win/webview_loader.hpp"
#include "win/window_frame.hpp"
#include "win/windows.hpp"

namespace varnello {

namespace {

using win::ComPtr;
using win::handler;

// The web view's data: %LOCALAPPDATA%\varnello\<profile folder name>.
std::string profile_path(std::string_view profile_folder_name) {
  // Both parts go through path_from_utf8, so a user folder or profile name with letters outside
  // ASCII survives. The result is UTF-8 again and is widened only where a Windows call takes it.
  return utf8_path(path_from_utf8(win::user_folders().data) / path_from_utf8(profile_folder_name));
}

std::string hresult_text(HRESULT result) {
  // Room for "0x", eight digits and the terminator, 11 bytes in all. HRESULT is signed, so it is
  // cast before it is printed: E_FAIL gives 0x80004005.
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(result));
  return text;
}

// Start-up is a chain of callbacks: create_window asks for the environment, environment_created
// for the controller, and controller_created attaches the page's handlers and navigates. The
// callbacks and the window's user data hold this object's address, so it can't be copied and must
// outlive them.
class WebView2Shell final : public ShellWithHandlers {
 public:
  explicit WebView2Shell(win::WebViewLoader loader) : loader_(std::move(loader)) {}
  ~WebView2Shell() override;
  WebView2Shell(const WebView2Shell&) = delete;
  WebView2Shell& operator=(const WebView2Shell&) = delete;

  // Keeps the folder, so that create_window later uses the very path that was claimed.
  ProfileClaim claim_profile(std::string_view profile_folder_name) override {
    profile_folder_ = profile_path(profile_folder_name);
    return profile_.claim(profile_folder_);
  }
  std::optional<std::string> create_window(const WindowSetup& setup) override;
  void show_box(const MessageBox& box) override {
    // The box is captured by copy, since the caller's reference may be gone when the task runs;
    // window_ is read only then.
    queue_.post_dialog([this, box] { win::show_message_box(window_, box); });
  }
  void ask_before_close(std::optional<CloseQuestion> question) override {
    // Read when the user closes. An empty value lets the next close go through unasked; a question
    // already queued keeps its own copy.
    close_question_ = std::move(question);
  }
  // The print preview takes its paper from the page's own @page rule, which
  // the page writes for the layout chosen; nothing is left for the host.
  void set_next_print_paper(PaperChoice) override {}
  bool open_address(const std::string& address) override {
    const auto opened = ShellExecuteW(window_, L"open", win::widen(address).c_str(), nullptr,
                                      nullptr, SW_SHOWNORMAL);
    // ShellExecuteW returns no real handle: values up to 32 are error codes, such as 2 for a file
    // not found.
    return reinterpret_cast<INT_PTR>(opened) > 32;
  }
  UserFolders user_folders() const override { return win::user_folders(); }
  void post_to_ui(std::function<void()> task) override { queue_.post(std::move(task)); }
  void choose_folder(const std::string& title, const std::string& start_folder,
                     FolderChosen chosen) override {
    queue_.post_dialog([this, title, start_folder, chosen = std::move(chosen)] {
      chosen(win::choose_folder(window_, title, start_folder));
    });
  }
  int run() override;

 private:
  static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT handle(UINT message, WPARAM w, LPARAM l);
  HRESULT environment_created(HRESULT result, ICoreWebView2Environment* environment);
  HRESULT controller_created(HRESULT result, ICoreWebView2Controller* controller);
  HRESULT attach_page();
  HRESULT resource_requested(ICoreWebView2WebResourceRequestedEventArgs* args);
  HRESULT message_received(ICoreWebView2WebMessageReceivedEventArgs* args);
  HRESULT navigation_starting(ICoreWebView2NavigationStartingEventArgs* args);
  HRESULT new_window_requested(ICoreWebView2NewWindowRequestedEventArgs* args);
  // The web view could not be made: the user is told, and the run ends.
  HRESULT give_up(const std::string& what, HRESULT result);
  void report_place();
  void close_asked();

  // Declared before the web view's pointers, so it is destroyed after they have been released.
  win::WebViewLoader loader_;

  win::ProfileLock profile_;
  std::string profile_folder_;
  // A copy, because the place, the script and the start address are used in callbacks that run
  // after create_window has returned.
  WindowSetup setup_;
  // Set while WM_NCCREATE is handled and null again from WM_NCDESTROY on, so queued tasks test it
  // before they destroy the window.
  HWND window_ = nullptr;
  win::UiQueue queue_;
  ComPtr<ICoreWebView2Environment> environment_;
  ComPtr<ICoreWebView2Controller> controller_;
  ComPtr<ICoreWebView2> webview_;
  win::WebViewEvents events_;
  win::Downloads downloads_;
  std::optional<CloseQuestion> close_question_;
  HWND asking_ = nullptr;  // the close question while it is shown
  // The place last handed to place_handler_; empty until the first report.
  std::optional<WindowPlace> told_place_;
  int exit_status_ = 0;
};

WebView2Shell::~WebView2Shell() {
  // The handlers go first, since their lambdas hold `this`. The controller is closed next, while
  // its parent window still exists.
  downloads_.detach();
  events_.detach();
  if (controller_) controller_->Close();
  // Null already when the window was closed in the normal way, so it isn't destroyed twice.
  if (window_) DestroyWindow(window_);
}

// Returns the reason on failure. An empty result means only that the web view has been asked for:
// what fails later is reported through give_up.
std::optional<std::string> WebView2Shell::create_window(const WindowSetup& setup) {
  setup_ = setup;
  if (profile_folder_.empty()) profile_folder_ = profile_path(setup.profile_folder_name);
  std::error_code error;
  // A folder that exists already is no error here, and the error_code form reports a failure
  // without throwing.
  std::filesystem::create_directories(path_from_utf8(profile_folder_), error);
  if (error)
    return "its data folder " + profile_folder_ + " could not be created (" + error.message() + ")";
  // `this` travels as the creation parameter, and window_procedure picks it up from WM_NCCREATE.
  window_ = win::create_frame(setup.options, win::profile_window_class(profile_folder_),
                              window_procedure, this);
  if (!window_) return "its window could not be created";
  // The window is shown once its web view exists: never empty.
  const auto origin = win::widen(std::string(config::page_origin));
  // This result covers only the request. The environment itself arrives in the callback, once
  // run() is handling messages.
  const HRESULT started = loader_.create_environment(
      nullptr, win::widen(profile_folder_).c_str(),
      win::environment_options(win::widen(scheme_), origin).Get(),
      handler<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
          IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
          [this](HRESULT result, ICoreWebView2Environment* environment) {
            return environment_created(result, environment);
          })
          .Get());
  if (FAILED(started))
    return "the WebView2 Runtime could not be started (" + hresult_text(started) + ")";
  return std::nullopt;
}

HRESULT WebView2Shell::environment_created(HRESULT result, ICoreWebView2Environment* environment) {
  // The word completes give_up's sentence "could not be ...". A null object that comes with S_OK
  // ends the start too, and is then shown as error 0x00000000.
  if (FAILED(result) || !environment) return give_up("started", result);
  environment_ = environment;
  return environment_->CreateCoreWebView2Controller(
      window_, handler<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
                   IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
                   [this](HRESULT done, ICoreWebView2Controller* controller) {
                     return controller_created(done, controller);
                   })
                   .Get());
}

HRESULT WebView2Shell::controller_created(HRESULT result, ICoreWebView2Controller* controller) {
  if (FAILED(result) || !controller) return give_up("created", result);
  controller_ = controller;
  if (const HRESULT got = controller_->get_CoreWebView2(&webview_); FAILED(got))
    return give_up("created", got);
  // Has to come before Navigate, or the first page could load without its start-up script, its
  // resources or its message handler.
  if (const HRESULT attached = attach_page(); FAILED(attached)) return give_up("set up", attached);
  win::show_frame(window_, setup_.options, setup_.place);
  // Measured after show_frame, which is given the stored place and so may change the window's
  // size.
  RECT bounds{};
  GetClientRect(window_, &bounds);
  controller_->put_Bounds(bounds);
  controller_->put_IsVisible(TRUE);
  if (setup_.options.focused) controller_->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
  return webview_->Navigate(win::widen(setup_.start_address).c_str());
}

HRESULT WebView2Shell::attach_page() {
  ComPtr<ICoreWebView2Settings> settings;
  // From here each step runs only if those before it succeeded, and the first failure is what the
  // caller gets.
  HRESULT result = webview_->get_Settings(&settings);
#ifndef VARNELLO_DEV_URL
  if (SUCCEEDED(result)) result = settings->put_AreDevToolsEnabled(FALSE);
#endif
  if (SUCCEEDED(result)) result = settings->put_IsStatusBarEnabled(FALSE);
  // Files dropped on the window are the host's: they never reach the page.
  ComPtr<ICoreWebView2Controller4> dropping;
  // A runtime that lacks this newer interface skips the setting, and the start goes on. The option
  // is inverted: file_drop true turns the web view's own drop handling off.
  if (SUCCEEDED(result) && win::query(controller_.Get(), IID_ICoreWebView2Controller4, dropping))
    result = dropping->put_AllowExternalDrop(setup_.options.file_drop ? FALSE : TRUE);
  if (SUCCEEDED(result))
    result =
        events_.attach(webview_.Get(), win::widen(scheme_),
                       {.resource = [this](auto* args) { return resource_requested(args); },
                        .message = [this](auto* args) { return message_received(args); },
                        .navigation = [this](auto* args) { return navigation_starting(args); },
                        .new_window = [this](auto* args) { return new_window_requested(args); }});
  if (SUCCEEDED(result)) result = downloads_.attach(webview_.Get(), download_handler_);
  if (SUCCEEDED(result))
    result = webview_->AddScriptToExecuteOnDocumentCreated(
        win::widen(setup_.startup_script).c_str(),
        handler<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler>(
            IID_ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler,
            [this](HRESULT added, LPCWSTR) {
              return FAILED(added) ? give_up("given its start-up script", added) : S_OK;
            })
            .Get());
  return result;
}

HRESULT WebView2Shell::resource_requested(ICoreWebView2WebResourceRequestedEventArgs* args) {
  ComPtr<ICoreWebView2WebResourceRequest> request;
  win::CoString address;
  if (FAILED(args->get_Request(&request)) || FAILED(request->get_Uri(address.out()))) return S_OK;
  // With no handler set the response is empty, and it is still passed on: web_response has to turn
  // an empty one into an answer as well.
  const auto response =
      scheme_handler_ ? scheme_handler_(win::narrow(address.view())) : std::optional<Response>();
  ComPtr<ICoreWebView2WebResourceResponse> answer;
  if (const HRESULT made = win::web_response(environment_.Get(), response, answer); FAILED(made))
    return made;
  return args->put_Response(answer.Get());
}

HRESULT WebView2Shell::message_received(ICoreWebView2WebMessageReceivedEventArgs* args) {
  win::CoString source;
  win::CoString json;
  if (FAILED(args->get_Source(source.out())) || FAILED(args->get_WebMessageAsJson(json.out())))
    return S_OK;
  auto numbered = read_numbered_message(win::narrow(json.view()));
  if (!numbered) return S_OK;  // not from the start-up script: nothing to answer
  // The answer goes to whatever page is loaded then; the script there
  // matches it by number, and a new page has no question of that number.
  Responder respond([webview = webview_, reply = numbered->reply](const Reply& answer) {
    // Holds its own reference to the web view and the reply number, not `this`, so an answer may
    // come long after this method has returned. It must be given on the UI thread, to which
    // WebView2 objects belong; post_to_ui leads back there.
    webview->PostWebMessageAsJson(win::widen(numbered_answer(reply, answer)).c_str());
  });
  const PageMessage message{win::narrow(source.view()), std::move(numbered->body)};
  // Without a handler the question is still answered, with a refusal, so the page isn't left
  // waiting.
  if (message_handler_)
    message_handler_(message, std::move(respond));
  else
    respond({false, "the host takes no messages"});
  return S_OK;
}

HRESULT WebView2Shell::navigation_starting(ICoreWebView2NavigationStartingEventArgs* args) {
  win::CoString address;
  BOOL user = FALSE;
  // An address that can't be read can't be judged, so the navigation is cancelled.
  if (FAILED(args->get_Uri(address.out())) || FAILED(args->get_IsUserInitiated(&user)))
    return args->put_Cancel(TRUE);
  const Navigation navigation{win::narrow(address.view()), false, user != FALSE};
  // With no handler everything is refused, the start address included, so the handler must be set
  // before the web view is ready.
  const auto verdict =
      navigation_handler_ ? navigation_handler_(navigation) : NavigationVerdict::refuse;
  // Page data followed as a download reaches DownloadStarting.
  return verdict == NavigationVerdict::refuse ? args->put_Cancel(TRUE) : S_OK;
}

HRESULT WebView2Shell::new_window_requested(ICoreWebView2NewWindowRequestedEventArgs* args) {
  win::CoString address;
  BOOL user = FALSE;
  // If the second call fails, `user` stays FALSE and the request counts as one the user didn't
  // make.
  args->get_Uri(address.out());
  args->get_IsUserInitiated(&user);
  // Never another window; the handler opens a link the user clicked in its
  // own program.
  if (navigation_handler_) navigation_handler_({win::narrow(address.view()), true, user != FALSE});
  // Handled without a window supplied: WebView2 then opens none of its own.
  return args->put_Handled(TRUE);
}

// Called from within WebView2's callbacks, so the message is queued, not shown on the spot. S_OK
// goes back because the failure is dealt with here. With "set up" the text reads "its web view
// could not be set up (WebView2 error 0x80004005)."
HRESULT WebView2Shell::give_up(const std::string& what, HRESULT result) {
  exit_status_ = 1;
  queue_.post_dialog([this, text = "varnello could not start: its web view could not be " + what +
                                   " (WebView2 error " + hresult_text(result) + ")."] {
    tell_start_failure(text);
    // Leads to WM_DESTROY, which posts the quit message, and run() then returns the 1 set above.
    if (window_) DestroyWindow(window_);
  });
  return S_OK;
}

int WebView2Shell::run() {
  // Without a window nothing would post the quit message, and the loop would wait for ever.
  if (!window_) return exit_status_;
  MSG message{};
  // GetMessageW gives 0 for WM_QUIT and -1 for an error; both end the loop. The null window lets
  // in messages for every window of this thread, not just the frame, which the web view's
  // callbacks depend on.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return exit_status_;
}

LRESULT CALLBACK WebView2Shell::window_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): Win32 passes pointers as integers
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
    auto* self = static_cast<WebView2Shell*>(create->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    // Set here already, because further messages arrive before create_frame returns, and handle
    // works with window_.
    self->window_ = window;
  }
  // NOLINTNEXTLINE(performance-no-int-to-ptr): Win32 passes pointers as integers
  auto* self = reinterpret_cast<WebView2Shell*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Some messages, such as WM_GETMINMAXINFO, come before WM_NCCREATE, when no object is stored
  // yet.
  if (!self || self->window_ != window) return DefWindowProcW(window, message, w, l);
  // The last message a window gets: from here on its handle must not be used.
  if (message == WM_NCDESTROY) self->window_ = nullptr;
  return message == WM_NCDESTROY ? DefWindowProcW(window, message, w, l)
                                 : self->handle(message, w, l);
}

LRESULT WebView2Shell::handle(UINT message, WPARAM w, LPARAM l) {
  if (message == win::present_message()) {
    // Restored first, since SetForegroundWindow alone leaves a minimized window minimized.
    if (IsIconic(window_)) ShowWindow(window_, SW_RESTORE);
    SetForegroundWindow(asking_ ? asking_ : window_);
    return win::presented;
  }
  switch (message) {
    case WM_SIZE:
      if (controller_) {
        RECT bounds{};
        GetClientRect(window_, &bounds);
        controller_->put_Bounds(bounds);
      }
      // Minimizing is left out. A move without a change of size sends no WM_SIZE, so
      // WM_EXITSIZEMOVE reports that one.
      if (w == SIZE_MAXIMIZED || w == SIZE_RESTORED) report_place();
      return 0;
    case WM_EXITSIZEMOVE: report_place(); return 0;
    case WM_DPICHANGED: {
      // NOLINTNEXTLINE(performance-no-int-to-ptr): Win32 passes pointers as integers
      const auto* suggested = reinterpret_cast<const RECT*>(l);
      // Windows suggests a rectangle scaled for the new DPI: going from 96 to 144, a width of 1000
      // becomes 1500. The resize sends WM_SIZE, which fits the web view again.
      SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SETFOCUS:
      // The frame has no use for the keyboard itself, so focus is passed on to the page.
      if (controller_) controller_->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
      return 0;
    case WM_CLOSE: close_asked(); return 0;
    case WM_QUERYENDSESSION: return TRUE;  // Windows is ending: never asks
    case WM_ENDSESSION:
      // `w` is zero when the shutdown was called off. Otherwise the process may be ended without a
      // WM_DESTROY, so the place is reported now.
      if (w) report_place();
      return 0;
    case WM_DESTROY:
      // The window can still be measured here; window_ is cleared only at WM_NCDESTROY.
      report_place();
      if (controller_) controller_->Close();
      PostQuitMessage(exit_status_);
      return 0;
    default: return DefWindowProcW(window_, message, w, l);
  }
}

// The user's close: with an invoice open and not saved, it asks first, and
// only "Keep it for next time" closes (the invoice is on disk already).
void WebView2Shell::close_asked() {
  if (!close_question_) {
    DestroyWindow(window_);
    return;
  }
  // A second close while the question is pending only brings it forward; no second dialog is
  // queued.
  if (asking_) {
    SetForegroundWindow(asking_);
    return;
  }
  asking_ = window_;  // asked from now on, before the dialog has a window
  queue_.post_dialog([this, question = *close_question_] {
    // The callback gets the dialog's window, or null when there is none. It then falls back to the
    // frame, so asking_ stays set until the answer is in.
    const bool close = win::ask_close(window_, question,
                                      [this](HWND dialog) { asking_ = dialog ? dialog : window_; });
    asking_ = nullptr;
    // The window may have been destroyed while the dialog was open, for instance by give_up.
    if (close && window_) DestroyWindow(window_);
  });
}

void WebView2Shell::report_place() {
  if (!window_ || !place_handler_ || IsIconic(window_)) return;
  const auto place = win::frame_place(window_);
  // Several messages can report one and the same place, such as the end of a drag and then
  // WM_DESTROY; the handler hears of it once.
  if (told_place_ == place) return;
  told_place_ = place;
  place_handler_(place);
}

}  // namespace

void tell_start_failure(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  win::show_start_failure(text);
}

// Must run on the thread that will later call run(), as the COM apartment belongs to the calling
// thread. COM already started there in the same mode counts as success. On failure the shell is
// null and the text says why.
ShellStart make_platform_shell(std::string_view, std::string_view) {
  // The web view, the dialogs and the folder chooser are COM objects of
  // this thread, the UI thread.
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)))
    return {nullptr, "COM could not be started"};
  auto loader = win::load_webview();
  if (auto* problem = std::get_if<std::string>(&loader)) return {nullptr, *problem};
  return {std::make_unique<WebView2Shell>(std::move(std::get<win::WebViewLoader>(loader))), {}};
}

}  // namespace varnello
