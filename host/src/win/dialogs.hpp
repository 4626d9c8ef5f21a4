// The platform's own dialogs, each modal to `owner`: the message box and the
// close question (task dialogs, common controls 6), and the folder chooser
// (IFileOpenDialog picking folders). Each runs a message loop of its own
// until answered, so it is started from the window's message loop (a posted
// message), never from inside a web view's event.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "close_question.hpp"
#include "shell.hpp"
#include "win/windows.hpp"

namespace varnello::win {

// An information box with one OK button.
void show_message_box(HWND owner, const MessageBox& box);

// Whether the user chose the question's `keep` (close). `shown` is told the
// dialog's window while it is up, and nullptr once it is gone.
bool ask_close(HWND owner, const CloseQuestion& question, const std::function<void(HWND)>& shown);

// The folder the user chose, starting at `start_folder` where it exists;
// nullopt when the user cancelled or no chooser could be shown.
std::optional<std::string> choose_folder(HWND owner, const std::string& title,
                                         const std::string& start_folder);

// The box that says why the program could not start, with no window of its
// own to belong to.
void show_start_failure(const std::string& text);

}  // namespace varnello::win
