/*
 * Takes over downloads the web view starts: reserves a file name, points the operation at it, then
 * waits for its state to change and reports the outcome. starting() adds an entry to tracked_,
 * keyed by the operation's pointer, and changed() removes it once the download has ended. The
 * event handlers capture `this`, so detach() has to unregister them before the object goes, as the
 * destructor does.
 */
#include "win/downloads.hpp"

#include <filesystem>

#include "download_name.hpp"
#include "file_system.hpp"
#include "win/known_folders.hpp"
#include "win/text.hpp"

namespace varnello::win {

namespace {

std::string interrupted_because(COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON reason) {
  switch (reason) {
    case COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_FILE_NO_SPACE: return "the disk is full";
    case COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_FILE_ACCESS_DENIED:
      return "the Downloads folder may not be written to";
    case COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_FILE_NAME_TOO_LONG: return "its name is too long";
    case COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_FILE_BLOCKED_BY_POLICY:
    case COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_FILE_MALICIOUS:
    case COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_FILE_SECURITY_CHECK_FAILED:
      return "Windows blocked it";
    case COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_USER_CANCELED: return "it was cancelled";
    default: return "the web view stopped it (reason " + std::to_string(reason) + ")";
  }
}

// The file name part of the web view's suggested path.
std::string suggested_name(std::wstring_view path) {
  // The last separator of either kind ends the folder part: "C:\tmp\a.pdf" gives "a.pdf", a path
  // without one is kept whole, and one ending in a separator gives an empty name.
  const auto slash = path.find_last_of(L"\\/");
  return narrow(slash == std::wstring_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

HRESULT Downloads::attach(ICoreWebView2* webview, Shell::DownloadHandler done) {
  // query clears webview_ first, so when the interface is lacking it stays null and detach() skips
  // the unregistering.
  if (!query(webview, IID_ICoreWebView2_4, webview_)) return E_NOINTERFACE;
  done_ = std::move(done);
  return webview_->add_DownloadStarting(
      handler<ICoreWebView2DownloadStartingEventHandler>(
          IID_ICoreWebView2DownloadStartingEventHandler,
          [this](ICoreWebView2*, ICoreWebView2DownloadStartingEventArgs* args) {
            return starting(args);
          })
          .Get(),
      &starting_token_);
}

void Downloads::detach() {
  // The handlers on these operations hold `this`, so they are removed while the map still owns the
  // operations and their tokens.
  for (auto& [operation, tracked] : tracked_) operation->remove_StateChanged(tracked.changed);
  tracked_.clear();
  if (webview_) webview_->remove_DownloadStarting(starting_token_);
  webview_.Reset();
}

HRESULT Downloads::starting(ICoreWebView2DownloadStartingEventArgs* args) {
  ComPtr<ICoreWebView2DownloadOperation> operation;
  CoString suggested;
  if (FAILED(args->get_DownloadOperation(&operation)) ||
      FAILED(args->get_ResultFilePath(suggested.out())))
    return S_OK;  // the web view's own handling
  // No download bar: the program says where the file went.
  args->put_Handled(TRUE);
  auto named = known_folder(KnownFolder::downloads);
  if (!named) named = known_folder(KnownFolder::profile);
  const auto folder = named.value_or("");
  // The name is taken at once, so two downloads never pick the same file.
  const auto path =
      reserve_free_file(path_from_utf8(folder), safe_file_name(suggested_name(suggested.view())));
  if (!path) {
    args->put_Cancel(TRUE);
    if (done_) done_(DownloadOutcome{false, folder, "no file could be created in " + folder});
    return S_OK;
  }
  const auto reserved = utf8_path(*path);
  if (FAILED(args->put_ResultFilePath(path->c_str()))) {
    // The reserved name already exists as an empty file, so giving up also means deleting it.
    args->put_Cancel(TRUE);
    std::error_code ignored;
    std::filesystem::remove(*path, ignored);
    if (done_) done_(DownloadOutcome{false, reserved, "the web view would not save it there"});
    return S_OK;
  }
  // add_StateChanged writes the token into this local, so the entry is moved into the map only
  // afterwards, with its token set.
  Tracked tracked{operation, {}, reserved};
  const HRESULT watched = operation->add_StateChanged(
      handler<ICoreWebView2StateChangedEventHandler>(
          IID_ICoreWebView2StateChangedEventHandler,
          [this](ICoreWebView2DownloadOperation* sender, IUnknown*) { return changed(sender); })
          .Get(),
      &tracked.changed);
  if (SUCCEEDED(watched)) tracked_.emplace(operation.Get(), std::move(tracked));
  return S_OK;
}

HRESULT Downloads::changed(ICoreWebView2DownloadOperation* operation) {
  const auto found = tracked_.find(operation);
  if (found == tracked_.end()) return S_OK;
  COREWEBVIEW2_DOWNLOAD_STATE state = COREWEBVIEW2_DOWNLOAD_STATE_IN_PROGRESS;
  if (FAILED(operation->get_State(&state)) || state == COREWEBVIEW2_DOWNLOAD_STATE_IN_PROGRESS)
    return S_OK;
  const auto reserved = path_from_utf8(found->second.reserved);
  DownloadOutcome outcome{
      state == COREWEBVIEW2_DOWNLOAD_STATE_COMPLETED, found->second.reserved, {}};
  CoString result;
  if (SUCCEEDED(operation->get_ResultFilePath(result.out())) && !result.view().empty())
    outcome.path = narrow(result.view());
  // On an error file_size gives the largest uintmax_t value, not 0, so a missing reserved file is
  // not taken for an empty one below.
  std::error_code ignored;
  if (!outcome.saved) {
    COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON reason = COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON_NONE;
    operation->get_InterruptReason(&reason);
    outcome.error = interrupted_because(reason);
    // Leave no empty or half-written file behind.
    std::filesystem::remove(path_from_utf8(outcome.path), ignored);
  }
  // The empty file that held the name, when the web view saved elsewhere.
  if (path_from_utf8(outcome.path) != reserved &&
      std::filesystem::file_size(reserved, ignored) == 0)
    std::filesystem::remove(reserved, ignored);
  // The erase destroys the entry `found` points to, so its token is used before that. done_ comes
  // last, when the map no longer holds this download, and gets the local `outcome`, which does not
  // depend on the entry.
  operation->remove_StateChanged(found->second.changed);
  tracked_.erase(found);
  if (done_) done_(outcome);
  return S_OK;
}

}  // namespace varnello::win
