/*
 * Opens the platform's folder chooser without blocking and passes the outcome to a callback once
 * the user responds. The one reference made here has no other holder meanwhile: the response
 * handler releases it.
 */
#include "gtk/folder_chooser.hpp"

#include "gtk/owned.hpp"
#include "gtk/signals.hpp"

namespace varnello {

void choose_folder_natively(GtkWindow* parent, const std::string& title,
                            const std::string& start_folder, Shell::FolderChosen chosen) {
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      title.c_str(), parent, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "_Choose", "_Cancel");
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  gtk_file_chooser_set_create_folders(GTK_FILE_CHOOSER(dialog), TRUE);
  // An empty or vanished start folder is skipped, and the chooser then opens where it would by
  // default.
  if (!start_folder.empty() && g_file_test(start_folder.c_str(), G_FILE_TEST_IS_DIR))
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), start_folder.c_str());
  connect_for_life(dialog, "response",
                   [chosen = std::move(chosen)](GtkNativeDialog* self, gint response) {
                     std::optional<std::string> folder;
                     if (response == GTK_RESPONSE_ACCEPT) {
                       const OwnedText name(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(self)));
                       // A choice without a local path gives a null name, so the callback gets
                       // nullopt, as after a cancel.
                       if (name) folder = name.get();
                     }
                     const auto answer = chosen;  // the handler goes with the dialog
                     g_object_unref(self);        // the reference kept while it was open
                     answer(std::move(folder));
                   });
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

}  // namespace varnello
