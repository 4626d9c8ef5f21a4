// The question asked before the window closes on an invoice that is not
// saved, as a native dialog modal to the window.
#pragma once

#include <gtk/gtk.h>

#include <functional>

#include "close_question.hpp"

namespace varnello {

// Shows `question` and returns the dialog at once; `answered` gets whether
// the user chose to close (true) or to go back (false, also when the
// dialog is closed without a choice). "Go back" is the default, so Enter
// never closes by accident.
GtkWidget* ask_close_question(GtkWindow* parent, const CloseQuestion& question,
                              std::function<void(bool close)> answered);

}  // namespace varnello
