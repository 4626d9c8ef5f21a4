// varnello.exe on a computer without the WebView2 Runtime (Wine has none):
// it says so in a plain message box, names what to install and where, and
// ends with a failure status once the box is closed; no window of its own.
//   no_runtime_test <path of varnello.exe>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "win/text.hpp"
#include "win/windows.hpp"

namespace varnello {
namespace {

std::wstring program;  // from the command line

// A path of the build machine ("/work/...") as Wine sees it ("Z:\work\...").
std::wstring windows_path(std::string path) {
  if (path.starts_with("/")) path = "Z:" + path;
  for (auto& c : path)
    if (c == '/') c = '\\';
  return win::widen(path);
}

struct Found {
  DWORD process = 0;
  HWND dialog = nullptr;
  int windows = 0;  // visible top-level windows of the process
};

BOOL CALLBACK find_dialog(HWND window, LPARAM data) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): Win32 passes pointers as integers
  auto& found = *reinterpret_cast<Found*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != found.process || !IsWindowVisible(window)) return TRUE;
  ++found.windows;
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (std::wstring_view(name) == L"#32770") found.dialog = window;
  return TRUE;
}

BOOL CALLBACK collect_text(HWND child, LPARAM data) {
  wchar_t name[64] = {};
  GetClassNameW(child, name, 64);
  if (_wcsicmp(name, L"Static") == 0) {
    wchar_t text[2048] = {};
    GetWindowTextW(child, text, 2048);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): Win32 passes pointers as integers
    *reinterpret_cast<std::wstring*>(data) += text;
  }
  return TRUE;
}

TEST(WithoutWebView2, SaysWhatToInstallAndEndsWithAFailure) {
  ASSERT_FALSE(program.empty()) << "usage: no_runtime_test <path of varnello.exe>";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  std::wstring command = L"\"" + program + L"\"";
  ASSERT_TRUE(CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &started))
      << "varnello.exe could not be started: error " << GetLastError();
  CloseHandle(started.hThread);

  // A loaded two-core machine starts a Wine program in a few seconds.
  Found found{started.dwProcessId};
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (!found.dialog && std::chrono::steady_clock::now() < give_up &&
         WaitForSingleObject(started.hProcess, 0) == WAIT_TIMEOUT) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    found = {started.dwProcessId};
    EnumWindows(find_dialog, reinterpret_cast<LPARAM>(&found));
  }
  if (!found.dialog) {
    TerminateProcess(started.hProcess, 99);
    CloseHandle(started.hProcess);
    FAIL() << "varnello.exe showed no message box within 90 s";
  }
  EXPECT_EQ(found.windows, 1) << "the message box is the only window";

  std::wstring text;
  EnumChildWindows(found.dialog, collect_text, reinterpret_cast<LPARAM>(&text));
  const auto said = win::narrow(text);
  EXPECT_NE(said.find("WebView2 Runtime"), std::string::npos) << said;
  EXPECT_NE(said.find("is not installed"), std::string::npos) << said;
  EXPECT_NE(said.find("https://developer.microsoft.com/microsoft-edge/webview2/"),
            std::string::npos)
      << said;

  // The shopkeeper presses OK.
  PostMessageW(found.dialog, WM_COMMAND, IDOK, 0);
  const DWORD ended = WaitForSingleObject(started.hProcess, 60000);
  DWORD status = STILL_ACTIVE;
  GetExitCodeProcess(started.hProcess, &status);
  if (ended != WAIT_OBJECT_0) TerminateProcess(started.hProcess, 99);
  CloseHandle(started.hProcess);
  ASSERT_EQ(ended, WAIT_OBJECT_0) << "varnello.exe did not end within 60 s of OK";
  EXPECT_NE(status, 0u);
}

}  // namespace
}  // namespace varnello

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc > 1) varnello::program = varnello::windows_path(argv[1]);
  return RUN_ALL_TESTS();
}
