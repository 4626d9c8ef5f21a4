/*
 * Asks the user a question in a dialog without stock buttons, adding two labelled from the
 * question, and reduces the response to one bool for the callback. It returns while the dialog is
 * still open; the answer comes later, through the signal handler.
 */
#include "gtk/close_dialog.hpp"

#include "gtk/signals.hpp"

namespace varnello {

GtkWidget* ask_close_question(GtkWindow* parent, const CloseQuestion& question,
                              std::function<void(bool close)> answered) {
  GtkWidget* dialog = gtk_message_dialog_new(
      parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "%s", question.text.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), question.title.c_str());
  gtk_dialog_add_button(GTK_DIALOG(dialog), question.back.c_str(), GTK_RESPONSE_CANCEL);
  gtk_dialog_add_button(GTK_DIALOG(dialog), question.keep.c_str(), GTK_RESPONSE_ACCEPT);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
  connect_for_life(dialog, "response",
                   [answered = std::move(answered)](GtkDialog* self, gint response) {
                     const auto answer = answered;  // the handler goes with the dialog
                     gtk_widget_destroy(GTK_WIDGET(self));
                     // Escape or the dialog's own close button gives GTK_RESPONSE_DELETE_EVENT,
                     // which is not ACCEPT and so reads as false.
                     answer(response == GTK_RESPONSE_ACCEPT);
                   });
  gtk_widget_show(dialog);
  return dialog;
}

}  // namespace varnello
