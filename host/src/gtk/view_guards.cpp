/*
 * Hooks into a web view's signals and answers them first: returning TRUE ends the emission before
 * WebKit's own handler runs, while FALSE lets other drags go on as usual.
 */
#include "gtk/view_guards.hpp"

#include <cstring>

#include "gtk/owned.hpp"
#include "gtk/signals.hpp"

namespace varnello {

namespace {

// A drag of files from another program: text/uri-list from no widget of ours.
bool is_outside_file_drag(GdkDragContext* context) {
  if (gtk_drag_get_source_widget(context)) return false;
  for (GList* target = gdk_drag_context_list_targets(context); target; target = target->next) {
    const OwnedText name(gdk_atom_name(GDK_POINTER_TO_ATOM(target->data)));
    if (name && std::strcmp(name.get(), "text/uri-list") == 0) return true;
  }
  return false;
}

}  // namespace

void refuse_file_drops(WebKitWebView* view) {
  connect_for_life(view, "drag-motion",
                   [](GtkWidget*, GdkDragContext* context, gint, gint, guint time) -> gboolean {
                     if (!is_outside_file_drag(context)) return FALSE;
                     // An action of 0 tells the drag's source that nothing can be dropped here.
                     gdk_drag_status(context, static_cast<GdkDragAction>(0), time);
                     return TRUE;
                   });
  connect_for_life(view, "drag-drop",
                   [](GtkWidget*, GdkDragContext* context, gint, gint, guint time) -> gboolean {
                     if (!is_outside_file_drag(context)) return FALSE;
                     // A handler that returns TRUE for a drop must finish the drag itself; the two
                     // FALSE values report failure and tell the source not to delete its data.
                     gtk_drag_finish(context, FALSE, FALSE, time);
                     return TRUE;
                   });
}

void refuse_permissions(WebKitWebView* view) {
  connect_for_life(view, "permission-request",
                   [](WebKitWebView*, WebKitPermissionRequest* request) -> gboolean {
                     webkit_permission_request_deny(request);
                     return TRUE;
                   });
}

}  // namespace varnello
