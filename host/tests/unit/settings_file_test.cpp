/*
 * Loads and saves the settings against real files in throwaway folders, and checks the Settings
 * object that passes between the two. Loading gives the settings together with a notice: an absent
 * file means defaults and an empty notice, while a file that cannot be used is renamed out of the
 * way and the notice says why. Saving writes all members back, including those this program does
 * not know, so a load, change and save loses nothing. The setter and save_settings return an
 * optional text, where no value means success.
 */
#include "settings_file.hpp"

#include "backup_fixtures.hpp"
#include "file_system.hpp"

namespace varnello {
namespace {

using namespace fixtures;
using nlohmann::json;

// Ends inside an open bracket: each expected notice adds the reason and then closes the bracket
// itself.
const std::string notice_start = "The settings file could not be read (";

TEST(SettingsFile, NoFileYetMeansTheDefaultsWithoutANotice) {
  TempFolder config;
  const auto loaded = load_settings(settings_folder(config.path()));
  EXPECT_EQ(loaded.notice, "");
  EXPECT_EQ(loaded.settings.members(), json::object());
  EXPECT_FALSE(loaded.settings.backup_folder());
  // Loading must not create anything, so the folder is still empty after it.
  EXPECT_TRUE(config.names().empty());
  EXPECT_EQ(settings_folder("/home/asha/.config"), "/home/asha/.config/varnello");
}

TEST(SettingsFile, AnUnreadableFileIsSetAsideNeverLost) {
  // In order: text cut off inside a string, an empty file, a second value after a complete one,
  // and a lead byte \xC3 with no continuation byte, which is not UTF-8. The last two parse, but
  // only an object can hold settings, so they get the other reason.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"{\"backupFolder\": \"/media/usb", "it is not valid JSON"},
      {"", "it is not valid JSON"},
      {"{\"a\":1} {}", "it is not valid JSON"},
      {"{\"shopName\":\"Asha \xC3\"}", "it is not valid JSON"},
      {"[\"/media/usb\"]", "it holds no JSON object"},
      {"null", "it holds no JSON object"},
  };
  for (const auto& [contents, problem] : cases) {
    // A new folder for each case keeps the name settings.json.bad free; in a shared one the second
    // case would be kept under a numbered name.
    TempFolder folder;
    put_file(folder / "settings.json", contents);
    const auto loaded = load_settings(folder.path());
    EXPECT_EQ(loaded.notice, notice_start + problem +
                                 "); the program uses its defaults. The unreadable file was kept "
                                 "as settings.json.bad.");
    EXPECT_EQ(loaded.settings.members(), json::object());
    EXPECT_EQ(folder.names(), std::vector<std::string>{"settings.json.bad"});
    EXPECT_EQ(file_text(folder / "settings.json.bad"), contents);
  }
}

#ifdef _WIN32
const std::string folder_as_file = "Permission denied";  // Windows opens no folder as a file
#else
const std::string folder_as_file = "Is a directory";
#endif

TEST(SettingsFile, AnEarlierBadFileStaysBesideTheNextOne) {
  TempFolder folder;
  put_file(folder / "settings.json.bad", "first");
  put_file(folder / "settings.json", "second");
  EXPECT_TRUE(load_settings(folder.path()).notice.ends_with("was kept as settings.json.bad.2."));
  // The load above moved settings.json away, so its name is free for a directory. That cannot be
  // read as a file but can still be renamed, and with .bad and .bad.2 taken it becomes .bad.3.
  std::filesystem::create_directory(folder / "settings.json");
  EXPECT_EQ(load_settings(folder.path()).notice,
            notice_start + folder_as_file +
                "); the program uses its defaults. The unreadable file was kept "
                "as settings.json.bad.3.");
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"settings.json.bad", "settings.json.bad.2",
                                                      "settings.json.bad.3"}));
  EXPECT_EQ(file_text(folder / "settings.json.bad"), "first");
  EXPECT_EQ(file_text(folder / "settings.json.bad.2"), "second");
}

TEST(SettingsFile, SavesAtomicallyAndKeepsWhatANewerProgramWrote) {
  TempFolder config;
  const auto folder = settings_folder(config.path());
  std::filesystem::create_directory(folder);
  // Only backupFolder is changed below. The other members, nested objects among them, must come
  // through the load and save untouched.
  const json newer = {{"shopName", "Asha Jewellers"},
                      {"printLayout", {{"copies", 2}, {"paper", "A5"}}},
                      {"window", {{"width", 1024}, {"maximized", true}}},
                      {"backupFolder", full_path("/media/old")}};
  put_file(folder / "settings.json", newer.dump());

  auto settings = load_settings(folder).settings;
  EXPECT_EQ(settings.backup_folder(), path_from_utf8(full_path("/media/old")));
  const auto usb = full_path("/media/usb/दुकान");
  // No text returned means the folder was accepted. The Devanagari name also checks that the path
  // survives the way to UTF-8 and back.
  EXPECT_FALSE(settings.set_backup_folder(path_from_utf8(usb)));
  ASSERT_EQ(save_settings(folder, settings), std::nullopt);

  EXPECT_EQ(std::filesystem::directory_iterator(folder)->path().filename(), "settings.json")
      << "no temporary file left";
  auto expected = newer;
  expected["backupFolder"] = usb;
  EXPECT_EQ(json::parse(file_text(folder / "settings.json")), expected);
  const auto again = load_settings(folder);
  EXPECT_EQ(again.notice, "");
  EXPECT_EQ(again.settings.members(), expected);

  // Passing no folder removes the member altogether instead of storing null, and leaves the others
  // alone.
  EXPECT_FALSE(settings.set_backup_folder(std::nullopt));
  EXPECT_FALSE(settings.backup_folder());
  EXPECT_FALSE(settings.members().contains("backupFolder"));
  EXPECT_EQ(settings.members()["shopName"], "Asha Jewellers");
}

TEST(SettingsFile, SavingMakesTheFolderOrSaysWhyNot) {
  TempFolder config;
  // Neither "fresh" nor "varnello" inside it exists yet, so saving has to make both levels.
  ASSERT_EQ(save_settings(settings_folder(config / "fresh"), Settings()), std::nullopt);
  EXPECT_EQ(json::parse(file_text(config / "fresh/varnello/settings.json")), json::object());

  // A plain file stands where a parent folder is needed, so the folder cannot be made and the
  // system's reason ends up in the message.
  put_file(config / "a file", "");
  EXPECT_EQ(save_settings(config / "a file" / "varnello", Settings()),
            "the settings could not be saved in " + utf8_path(config / "a file" / "varnello") +
                " (Not a directory)");
}

TEST(SettingsFile, TheBackupFolderIsAFullPathInText) {
  Settings settings;
  EXPECT_EQ(settings.set_backup_folder(std::filesystem::path("backups")),
            "the folder backups is not a full path");
  // A name no text holds: bytes that are not UTF-8 on POSIX, a lone
  // surrogate on Windows.
#ifdef _WIN32
  const std::filesystem::path not_text(L"E:\\media\\\xD800");
#else
  const std::filesystem::path not_text("/media/\xFF");
#endif
  EXPECT_EQ(settings.set_backup_folder(not_text),
            "the name of the folder " + utf8_path(not_text) + " is not UTF-8 text");
  // Both refusals above left the settings without a folder.
  EXPECT_FALSE(settings.backup_folder());
  // The setter explains a refusal, but a stored value that is relative, empty or not a text simply
  // reads as no folder.
  for (const auto& stored : {json("backups"), json(""), json(5), json::array({"/media/usb"})})
    EXPECT_FALSE(Settings(json{{"backupFolder", stored}}).backup_folder()) << stored;
  EXPECT_EQ(Settings(json::array()).members(), json::object());
}

}  // namespace
}  // namespace varnello
