// The window's place between starts: opening it where it was last closed
// (the first time at its default size, centred), following its size,
// position and maximised state as they change, and reporting them once they
// have come to rest and as the window closes.
#pragma once

#include <gtk/gtk.h>

#include <optional>

#include "app_config.hpp"
#include "gtk/signals.hpp"
#include "shell.hpp"

namespace varnello {

class WindowKeeper {
 public:
  WindowKeeper() = default;
  ~WindowKeeper();
  WindowKeeper(const WindowKeeper&) = delete;
  WindowKeeper& operator=(const WindowKeeper&) = delete;

  // Sizes and places `window` before it is shown, and follows it from then
  // on, telling `report` where it is.
  void open(GtkWindow* window, const WindowOptions& options, const std::optional<WindowPlace>& kept,
            Shell::PlaceHandler report);
  // Tells at once a change not told yet; for the window's last moments.
  void flush();

 private:
  void configured(GtkWidget* widget);
  void state_changed(const GdkEventWindowState& event);
  static gboolean on_settled(gpointer data);
  void changed();

  GtkWindow* window_ = nullptr;
  Shell::PlaceHandler report_;
  WindowPlace place_;
  bool positions_ = false;  // whether the platform lets a program place its window
  bool pending_ = false;
  guint settle_timer_ = 0;
  Connection configure_;
  Connection state_;
};

}  // namespace varnello
