/*
 * Creates the Win32 window, opens it at its place and reads that place back. create_frame leaves
 * it hidden at the system's default size, because show_frame must ask the existing window for its
 * DPI and frame thickness before it can turn a logical inner size into outer pixels. frame_place
 * does the reverse, so its result can come back as `kept`. Only sizes are converted; positions
 * stay in desktop pixels both ways.
 */
#include "win/window_frame.hpp"

#include <vector>

#include "win/text.hpp"

namespace varnello::win {

namespace {

constexpr UINT logical_dpi = 96;

DWORD style_of(const WindowOptions& options) {
  // WS_VISIBLE is left out, so the window stays hidden until show_frame.
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  if (options.resizable) style |= WS_THICKFRAME;
  if (options.minimizable) style |= WS_MINIMIZEBOX;
  if (options.maximizable) style |= WS_MAXIMIZEBOX;
  // This replaces the style built so far: without decorations the resizable, minimizable and
  // maximizable options have no effect.
  if (!options.decorations) style = WS_POPUP | WS_CLIPCHILDREN;
  return style;
}

// The frame's extra width and height around an inner area, at `dpi`.
SIZE frame_extra(HWND window, UINT dpi) {
  // An empty inner area grown to its outer rectangle leaves just the borders: -8, -31, 8, 8 would
  // give 16 by 39.
  RECT rect{0, 0, 0, 0};
  AdjustWindowRectExForDpi(&rect, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)), dpi);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

BOOL CALLBACK add_screen(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info)) {
    const auto& area = info.rcWork;
    // NOLINTNEXTLINE(performance-no-int-to-ptr): Win32 passes pointers as integers
    reinterpret_cast<std::vector<ScreenArea>*>(data)->push_back(
        {area.left, area.top, area.right - area.left, area.bottom - area.top});
  }
  // TRUE keeps the enumeration going, even past a screen whose details could not be read.
  return TRUE;
}

}  // namespace

HWND create_frame(const WindowOptions& options, const std::wstring& class_name, WNDPROC procedure,
                  void* self) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = instance;
  // The executable's icon group (the resource file gives it this number).
  window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(32512));
  window_class.hIconSm = window_class.hIcon;
  window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  // NOLINTNEXTLINE(performance-no-int-to-ptr): Win32 passes pointers as integers
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  window_class.lpszClassName = class_name.c_str();
  // Registering a class name that this module has already registered fails, so a second call with
  // the same name returns nullptr.
  if (!RegisterClassExW(&window_class)) return nullptr;
  DWORD extended = 0;
  if (options.always_on_top) extended |= WS_EX_TOPMOST;
  if (options.skip_taskbar) extended |= WS_EX_TOOLWINDOW;
  return CreateWindowExW(extended, class_name.c_str(), widen(options.title).c_str(),
                         style_of(options), CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, nullptr, nullptr, instance, self);
}

void show_frame(HWND window, const WindowOptions& options, const std::optional<WindowPlace>& kept) {
  const UINT dpi = GetDpiForWindow(window);
  const auto extra = frame_extra(window, dpi);
  // MulDiv rounds to the nearest pixel: at 144 DPI, 801 logical pixels are 1201.5 and become 1202.
  const auto scaled = [dpi](int logical) {
    return MulDiv(logical, static_cast<int>(dpi), logical_dpi);
  };
  std::vector<ScreenArea> screens;
  // The callback runs before this call returns, so it may fill the local vector through the
  // pointer.
  EnumDisplayMonitors(nullptr, nullptr, add_screen, reinterpret_cast<LPARAM>(&screens));
  // The screens are in the desktop's pixels; so is the size the check uses.
  const auto place = opening_place(kept, options);
  const int width = scaled(place.width) + extra.cx;
  const int height = scaled(place.height) + extra.cy;
  auto on_screen = placed_on_screens({width, height, place.x, place.y, place.maximized}, screens);

  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(window, &placement);
  if (on_screen.x && on_screen.y) {
    placement.rcNormalPosition = {*on_screen.x, *on_screen.y, *on_screen.x + width,
                                  *on_screen.y + height};
  } else {
    // Centred on the work area of the screen the window is on.
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info);
    const auto& area = info.rcWork;
    // On a work area from 0 to 1920, a frame 1216 wide starts at 352. A frame larger than the area
    // gets a negative offset and overhangs both sides equally.
    const int left = area.left + (area.right - area.left - width) / 2;
    const int top = area.top + (area.bottom - area.top - height) / 2;
    placement.rcNormalPosition = {left, top, left + width, top + height};
  }
  // Hidden wins over maximised. The normal rectangle is set in either case, so a maximised window
  // has a size and position to be restored to.
  placement.showCmd = !options.visible      ? SW_HIDE
                      : on_screen.maximized ? SW_SHOWMAXIMIZED
                                            : SW_SHOWNORMAL;
  SetWindowPlacement(window, &placement);
  if (options.visible) {
    UpdateWindow(window);
    if (options.focused) SetForegroundWindow(window);
  }
}

WindowPlace frame_place(HWND window) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  // The placement holds the restored rectangle even while the window is maximised, which
  // GetWindowRect would not give.
  GetWindowPlacement(window, &placement);
  const UINT dpi = GetDpiForWindow(window);
  const auto extra = frame_extra(window, dpi);
  const auto logical = [dpi](int pixels) {
    return MulDiv(pixels, logical_dpi, static_cast<int>(dpi));
  };
  const auto& frame = placement.rcNormalPosition;
  // The borders come off before scaling, as they were added after it: at 144 DPI a frame 1224 wide
  // with 24 of border gives 1200, so 800 logical pixels.
  return {logical(frame.right - frame.left - extra.cx),
          logical(frame.bottom - frame.top - extra.cy), frame.left, frame.top,
          IsZoomed(window) != FALSE};
}

}  // namespace varnello::win
