// The main window's frame: created at the options' size in logical pixels
// (scaled to the screen's DPI), centred on the first start and where it was
// last closed after that, and its place read back as the program keeps it.
#pragma once

#include <optional>
#include <string>

#include "app_config.hpp"
#include "win/windows.hpp"
#include "window_place.hpp"

namespace varnello::win {

// Registers the class `class_name` with `procedure` and the program's icon,
// and creates the window (not shown yet), handing `self` to `procedure`
// with WM_NCCREATE. nullptr when it cannot be created.
HWND create_frame(const WindowOptions& options, const std::wstring& class_name, WNDPROC procedure,
                  void* self);

// Sizes and places `window` (kept: where it was closed; none: centred) and
// shows it.
void show_frame(HWND window, const WindowOptions& options, const std::optional<WindowPlace>& kept);

// Where the window is: its inner size when not maximised (logical pixels),
// the frame's top left corner on the desktop, and whether it is maximised.
WindowPlace frame_place(HWND window);

}  // namespace varnello::win
