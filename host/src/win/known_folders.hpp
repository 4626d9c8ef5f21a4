// The folders Windows names for the user (Known Folders), as UTF-8.
#pragma once

#include <optional>
#include <string>

#include "shell.hpp"

namespace varnello::win {

enum class KnownFolder { documents, downloads, local_app_data, profile };

// The folder's full path; nullopt when Windows names none (or it is not
// there yet and cannot be made).
std::optional<std::string> known_folder(KnownFolder which);

// The user's folders as the program uses them: the Documents folder (whole-
// shop backups go in "Documents\varnello backups"), the user's profile
// folder, the local application data folder, where the settings live
// (%LOCALAPPDATA%\varnello), and %LOCALAPPDATA%\varnello again for the
// data, below which the web view keeps its profile.
UserFolders user_folders();

}  // namespace varnello::win
