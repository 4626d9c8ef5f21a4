/*
 * Shows the program's boxes and folder chooser over an owner window and turns the answers into
 * plain values. Text is widened into locals first, because the dialog configuration holds bare
 * pointers that must stay valid until the dialog returns. The two task dialogs have a fallback
 * when they cannot be shown: a plain MessageBoxW for the information box, a yes for the close
 * question. The folder chooser gives nullopt instead, the same as for a cancel.
 */
#include "win/dialogs.hpp"

#include <commctrl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "app_config.hpp"
#include "win/com.hpp"
#include "win/text.hpp"

namespace varnello::win {

namespace {

// Both ids lie above the common button ids, such as IDCANCEL (2), so a cancel cannot be taken for
// either button.
constexpr int keep_button = 100;
constexpr int back_button = 101;

// `data` is the address of the caller's `shown`, put in lpCallbackData by ask_close. It stays
// valid throughout, because TaskDialogIndirect returns only once the dialog is gone. `shown` is
// called without a check, so it must not be empty.
HRESULT CALLBACK on_close_question(HWND dialog, UINT notification, WPARAM, LPARAM, LONG_PTR data) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): Win32 passes pointers as integers
  const auto& shown = *reinterpret_cast<const std::function<void(HWND)>*>(data);
  if (notification == TDN_CREATED) shown(dialog);
  if (notification == TDN_DESTROYED) shown(nullptr);
  return S_OK;
}

}  // namespace

void show_message_box(HWND owner, const MessageBox& box) {
  const auto title = widen(box.title);
  const auto text = widen(box.text);
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof config;
  config.hwndParent = owner;
  config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
  config.dwCommonButtons = TDCBF_OK_BUTTON;
  config.pszWindowTitle = title.c_str();
  config.pszMainIcon = TD_INFORMATION_ICON;
  config.pszContent = text.c_str();
  if (FAILED(TaskDialogIndirect(&config, nullptr, nullptr, nullptr)))
    MessageBoxW(owner, text.c_str(), title.c_str(), MB_OK | MB_ICONINFORMATION);
}

bool ask_close(HWND owner, const CloseQuestion& question, const std::function<void(HWND)>& shown) {
  const auto title = widen(question.title);
  const auto text = widen(question.text);
  const auto keep = widen(question.keep);
  const auto back = widen(question.back);
  const TASKDIALOG_BUTTON buttons[] = {{keep_button, keep.c_str()}, {back_button, back.c_str()}};
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof config;
  config.hwndParent = owner;
  config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
  config.pszWindowTitle = title.c_str();
  config.pszMainIcon = TD_WARNING_ICON;
  config.pszContent = text.c_str();
  config.cButtons = 2;
  config.pButtons = buttons;
  // The default button is the one that does not close.
  config.nDefaultButton = back_button;
  config.pfCallback = on_close_question;
  config.lpCallbackData = reinterpret_cast<LONG_PTR>(&shown);
  int pressed = 0;
  // A dialog that cannot be shown must not keep the shop from closing.
  if (FAILED(TaskDialogIndirect(&config, &pressed, nullptr, nullptr))) return true;
  // Escape or the title bar's close gives IDCANCEL, which is not keep_button, so it counts as not
  // closing.
  return pressed == keep_button;
}

std::optional<std::string> choose_folder(HWND owner, const std::string& title,
                                         const std::string& start_folder) {
  ComPtr<IFileOpenDialog> dialog;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IFileOpenDialog,
                              reinterpret_cast<void**>(dialog.GetAddressOf()))))
    return std::nullopt;
  // The dialog's default options are read first and added to, since SetOptions replaces the whole
  // set.
  FILEOPENDIALOGOPTIONS options = 0;
  if (FAILED(dialog->GetOptions(&options)) ||
      FAILED(dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM |
                                FOS_PATHMUSTEXIST)) ||
      FAILED(dialog->SetTitle(widen(title).c_str())))
    return std::nullopt;
  ComPtr<IShellItem> start;
  if (!start_folder.empty() &&
      SUCCEEDED(SHCreateItemFromParsingName(widen(start_folder).c_str(), nullptr, IID_IShellItem,
                                            reinterpret_cast<void**>(start.GetAddressOf()))))
    dialog->SetFolder(start.Get());  // only a starting point: the dialog's own when it fails
  if (FAILED(dialog->Show(owner))) return std::nullopt;  // cancelled, or not shown
  ComPtr<IShellItem> chosen;
  if (FAILED(dialog->GetResult(&chosen))) return std::nullopt;
  CoString path;
  if (FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, path.out())) || path.view().empty())
    return std::nullopt;
  return narrow(path.view());
}

void show_start_failure(const std::string& text) {
  MessageBoxW(nullptr, widen(text).c_str(), widen(config::main_window.title).c_str(),
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace varnello::win
