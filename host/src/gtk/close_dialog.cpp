/*
 * Builds a two-button message dialog and returns without waiting; the answer arrives later through
 * the "response" signal. The callback lives on the heap, owned by the signal connection, and is
 * freed with it.
 */
#include "gtk/close_dialog.hpp"

namespace varnello {

GtkWidget* ask_close_question(GtkWindow* parent, const CloseQuestion& question,
                              std::function<void(bool close)> answered) {
  // The text goes through "%s" so that a percent sign in it is not read as a format.
  GtkWidget* dialog = gtk_message_dialog_new(
      parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "%s", question.text.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), question.title.c_str());
  gtk_dialog_add_button(GTK_DIALOG(dialog), question.back.c_str(), GTK_RESPONSE_CANCEL);
  gtk_dialog_add_button(GTK_DIALOG(dialog), question.keep.c_str(), GTK_RESPONSE_ACCEPT);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
  auto* kept = new std::function<void(bool)>(std::move(answered));
  g_signal_connect_data(
      dialog, "response", G_CALLBACK(+[](GtkDialog* self, gint response, gpointer data) {
        // Copied first, because destroying the dialog deletes the original before the call.
        const auto answer = *static_cast<std::function<void(bool)>*>(data);
        gtk_widget_destroy(GTK_WIDGET(self));  // frees `data`
        // Closing the dialog by other means gives a different response code, hence false.
        answer(response == GTK_RESPONSE_ACCEPT);
      }),
      kept, [](gpointer data, GClosure*) { delete static_cast<std::function<void(bool)>*>(data); },
      static_cast<GConnectFlags>(0));
  gtk_widget_show(dialog);
  return dialog;
}

}  // namespace varnello
