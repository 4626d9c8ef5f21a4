/*
 * Ties a web view's events to one set of callbacks and unties them again. attach stores the web
 * view and the callbacks, then registers one event after another, each step running only while the
 * result so far is a success. The registered lambdas hold this object's address and look the
 * callback up in handlers_ when an event comes, so the object must outlive its registrations.
 * detach hands the tokens back and lets go of the web view.
 */
#include "win/webview_events.hpp"

#include <string>

namespace varnello::win {

HRESULT WebViewEvents::attach(ICoreWebView2* webview, std::wstring_view scheme, Handlers handlers) {
  // Call detach before attaching again: a second attach overwrites the tokens by which the first
  // registrations are removed.
  webview_ = webview;
  handlers_ = std::move(handlers);
  HRESULT result = S_OK;
  if (!scheme.empty())
    result = webview_->AddWebResourceRequestedFilter((std::wstring(scheme) + L"://*").c_str(),
                                                     COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
  if (SUCCEEDED(result))
    result = webview_->add_WebResourceRequested(
        handler<ICoreWebView2WebResourceRequestedEventHandler>(
            IID_ICoreWebView2WebResourceRequestedEventHandler,
            [this](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) {
              return handlers_.resource(args);
            })
            .Get(),
        &resource_);
  if (SUCCEEDED(result))
    result = webview_->add_WebMessageReceived(
        handler<ICoreWebView2WebMessageReceivedEventHandler>(
            IID_ICoreWebView2WebMessageReceivedEventHandler,
            [this](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* args) {
              return handlers_.message(args);
            })
            .Get(),
        &message_);
  // One handler object serves the page's and its frames' navigations, but each registration has
  // its own token because each is removed separately.
  const auto navigating = handler<ICoreWebView2NavigationStartingEventHandler>(
      IID_ICoreWebView2NavigationStartingEventHandler,
      [this](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
        return handlers_.navigation(args);
      });
  if (SUCCEEDED(result)) result = webview_->add_NavigationStarting(navigating.Get(), &navigation_);
  if (SUCCEEDED(result))
    result = webview_->add_FrameNavigationStarting(navigating.Get(), &frame_navigation_);
  if (SUCCEEDED(result))
    result = webview_->add_NewWindowRequested(
        handler<ICoreWebView2NewWindowRequestedEventHandler>(
            IID_ICoreWebView2NewWindowRequestedEventHandler,
            [this](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) {
              return handlers_.new_window(args);
            })
            .Get(),
        &new_window_);
  // No native service beyond those the host offers: every permission the
  // page could ask for (location, camera, notifications, clipboard...) is refused.
  if (SUCCEEDED(result))
    result = webview_->add_PermissionRequested(
        handler<ICoreWebView2PermissionRequestedEventHandler>(
            IID_ICoreWebView2PermissionRequestedEventHandler,
            [](ICoreWebView2*, ICoreWebView2PermissionRequestedEventArgs* args) {
              return args->put_State(COREWEBVIEW2_PERMISSION_STATE_DENY);
            })
            .Get(),
        &permission_);
  // After a failure the events registered before it stay registered, and webview_ stays set, until
  // detach runs.
  return result;
}

void WebViewEvents::detach() {
  // webview_ doubles as the mark of being attached, so the destructor may follow an explicit
  // detach.
  if (!webview_) return;
  webview_->remove_WebResourceRequested(resource_);
  webview_->remove_WebMessageReceived(message_);
  webview_->remove_NavigationStarting(navigation_);
  webview_->remove_FrameNavigationStarting(frame_navigation_);
  webview_->remove_NewWindowRequested(new_window_);
  webview_->remove_PermissionRequested(permission_);
  webview_.Reset();
}

}  // namespace varnello::win
