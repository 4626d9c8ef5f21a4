// The folders Windows names, as the program uses them (under Wine).
#include "win/known_folders.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "backup/backup_names.hpp"
#include "file_system.hpp"
#include "settings_file.hpp"

namespace varnello {
namespace {

TEST(KnownFolders, NameFullPathsThatExist) {
  for (const auto which : {win::KnownFolder::documents, win::KnownFolder::downloads,
                           win::KnownFolder::local_app_data, win::KnownFolder::profile}) {
    const auto folder = win::known_folder(which);
    // Stops the test here when Windows names no such folder, because the lines below dereference
    // the result.
    ASSERT_TRUE(folder) << static_cast<int>(which);
    // The folder comes as UTF-8 text. A path built directly from a narrow string on Windows would
    // be read in the active code page and could garble a user name.
    const auto path = path_from_utf8(*folder);
    EXPECT_TRUE(path.is_absolute()) << *folder;
    EXPECT_TRUE(std::filesystem::is_directory(path)) << *folder;
  }
}

TEST(KnownFolders, BackupsGoInDocumentsAndSettingsInLocalAppData) {
  const auto folders = win::user_folders();
  ASSERT_TRUE(folders.documents);
  EXPECT_EQ(default_backup_folder(folders.documents, folders.home),
            path_from_utf8(*folders.documents) / "varnello backups");
  // Joins two separate routes to the same place: the config folder from user_folders, and local
  // app data asked for directly.
  EXPECT_EQ(settings_folder(path_from_utf8(folders.config)),
            path_from_utf8(*win::known_folder(win::KnownFolder::local_app_data)) / "varnello");
  // Documents is the user's own, never the profile folder itself.
  EXPECT_NE(path_from_utf8(*folders.documents), path_from_utf8(folders.home));
}

}  // namespace
}  // namespace varnello
