// A window of another program to drag from, for the window tests: the upper
// half drags a file (text/uri-list), the lower half plain text. It places
// itself at x = 900, beside varnello's window, and prints "ready" once shown.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstring>

namespace {

void give_data(GtkWidget*, GdkDragContext*, GtkSelectionData* selection, guint, guint,
               gpointer what) {
  const char* text = static_cast<const char*>(what);
  gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8,
                         reinterpret_cast<const guchar*>(text),
                         static_cast<gint>(std::strlen(text)));
}

GtkWidget* source(const char* label, const char* target, const char* data) {
  GtkWidget* box = gtk_event_box_new();
  gtk_container_add(GTK_CONTAINER(box), gtk_label_new(label));
  gtk_widget_set_size_request(box, 200, 100);
  GtkTargetEntry entry{const_cast<char*>(target), 0, 0};
  gtk_drag_source_set(box, GDK_BUTTON1_MASK, &entry, 1, GDK_ACTION_COPY);
  g_signal_connect(box, "drag-data-get", G_CALLBACK(give_data), const_cast<char*>(data));
  return box;
}

gboolean on_map(GtkWidget*, GdkEvent*, gpointer) {
  std::puts("ready");
  std::fflush(stdout);
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "drag source");
  gtk_window_move(GTK_WINDOW(window), 900, 0);
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_pack_start(GTK_BOX(column), source("file", "text/uri-list", "file:///etc/hostname\r\n"),
                     TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(column), source("text", "text/plain", "twelve grams"), TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(window), column);
  g_signal_connect(window, "map-event", G_CALLBACK(on_map), nullptr);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
