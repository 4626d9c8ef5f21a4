/*
 * Restores a window's size, position and maximised state, then keeps place_ in step with GTK's
 * events. A real change goes through changed(), which marks it pending and restarts a timer; the
 * timer or an outside call reaches flush(), which clears the mark and hands place_ to the report
 * handler once.
 */
#include "gtk/window_keeper.hpp"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <vector>

namespace varnello {

namespace {

// A move or a resize by hand sends many changes; the place is told once
// they have stopped for this long.
constexpr guint settle_ms = 600;

// Only X11 lets a program place its window; Wayland places it itself and
// gives no position back.
bool platform_positions_windows() {
#ifdef GDK_WINDOWING_X11
  return GDK_IS_X11_DISPLAY(gdk_display_get_default());
#else
  return false;
#endif
}

std::vector<ScreenArea> screen_areas() {
  std::vector<ScreenArea> areas;
  GdkDisplay* display = gdk_display_get_default();
  for (int i = 0, n = display ? gdk_display_get_n_monitors(display) : 0; i < n; ++i) {
    GdkRectangle area{};
    gdk_monitor_get_workarea(gdk_display_get_monitor(display, i), &area);
    areas.push_back({area.x, area.y, area.width, area.height});
  }
  return areas;
}

bool is_maximized(GtkWidget* widget) {
  GdkWindow* window = gtk_widget_get_window(widget);
  // A widget has no GdkWindow until it is realised; until then it counts as not maximised.
  return window && (gdk_window_get_state(window) & GDK_WINDOW_STATE_MAXIMIZED);
}

}  // namespace

WindowKeeper::~WindowKeeper() {
  // The timer holds a bare pointer to this object, so it must not outlive it.
  if (settle_timer_) g_source_remove(settle_timer_);
}

void WindowKeeper::open(GtkWindow* window, const WindowOptions& options,
                        const std::optional<WindowPlace>& kept, Shell::PlaceHandler report) {
  window_ = window;
  report_ = std::move(report);
  positions_ = platform_positions_windows();
  place_ = placed_on_screens(opening_place(kept, options), screen_areas());
  // GTK sizes in logical pixels: 800 × 600 is 1200 × 900 on a 150 % display.
  gtk_window_set_default_size(window, place_.width, place_.height);
  if (positions_ && place_.x && place_.y)
    gtk_window_move(window, *place_.x, *place_.y);
  else
    gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  if (place_.maximized) gtk_window_maximize(window);
  configure_ = connect(window, "configure-event", [this](GtkWidget* widget, GdkEvent*) -> gboolean {
    configured(widget);
    return FALSE;
  });
  state_ = connect(window, "window-state-event",
                   [this](GtkWidget*, GdkEventWindowState* event) -> gboolean {
                     state_changed(*event);
                     return FALSE;
                   });
}

void WindowKeeper::flush() {
  if (settle_timer_) {
    g_source_remove(settle_timer_);
    settle_timer_ = 0;
  }
  if (!pending_) return;
  // Cleared before the call, so a flush() from within the handler does not report twice.
  pending_ = false;
  if (report_) report_(place_);
}

void WindowKeeper::configured(GtkWidget* widget) {
  // A maximised window keeps the size and place it goes back to.
  if (is_maximized(widget)) return;
  int width = 0;
  int height = 0;
  gtk_window_get_size(window_, &width, &height);
  // Starts from the old place, so the maximised flag stays, and so does the position where the
  // platform gives none.
  WindowPlace now = place_;
  now.width = width;
  now.height = height;
  if (positions_) {
    int x = 0;
    int y = 0;
    gtk_window_get_position(window_, &x, &y);
    now.x = x;
    now.y = y;
  }
  if (now != place_) {
    place_ = now;
    changed();
  }
}

void WindowKeeper::state_changed(const GdkEventWindowState& event) {
  const bool maximized = (event.new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
  if (maximized != place_.maximized) {
    place_.maximized = maximized;
    changed();
  }
}

void WindowKeeper::changed() {
  pending_ = true;
  // Each change starts the wait afresh: changes at 0, 200 and 500 ms give one report, at about
  // 1100 ms.
  if (settle_timer_) g_source_remove(settle_timer_);
  settle_timer_ = g_timeout_add(settle_ms, on_settled, this);
}

gboolean WindowKeeper::on_settled(gpointer data) {
  auto* self = static_cast<WindowKeeper*>(data);
  // GLib drops the source when this returns, so its id is forgotten first; otherwise flush() would
  // try to remove it as well.
  self->settle_timer_ = 0;
  self->flush();
  return G_SOURCE_REMOVE;
}

}  // namespace varnello
