// The platform's folder chooser (a portal's, where the desktop has one),
// modal to the window.
#pragma once

#include <gtk/gtk.h>

#include <string>

#include "shell.hpp"

namespace varnello {

// Opens the chooser for one folder, titled `title`, at `start_folder` when
// that exists, and returns at once; `chosen` gets the folder, or nullopt
// when the user cancelled.
void choose_folder_natively(GtkWindow* parent, const std::string& title,
                            const std::string& start_folder, Shell::FolderChosen chosen);

}  // namespace varnello
