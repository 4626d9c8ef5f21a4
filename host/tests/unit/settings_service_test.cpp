/*
 * Exercises SettingsKeeper, which keeps the shop's settings and the backup folder in one settings
 * file. Reading and writing the shop yield either a value or a Refusal, which the helpers answer
 * and refusal take out, while keep_backup_folder returns a text only when it fails. A second
 * SettingsKeeper over the same folders plays the next start of the program, so whatever it returns
 * must have come from the file.
 */
#include "settings_service.hpp"

#include "file_system.hpp"
#include "home_fixture.hpp"

namespace varnello {
namespace {

using namespace fixtures;
using nlohmann::json;

using SettingsKeeperTest = HomeTest;

TEST_F(SettingsKeeperTest, KeepsTheShopsSettingsAndRefusesWhatIsNoPlainText) {
  SettingsKeeper keeper(folders());
  EXPECT_EQ(answer(keeper.read_shop()), (json{{"shop", nullptr}, {"notice", nullptr}}));
  const json shop{{"name", "असा ज्वेलर्स"}, {"phone", "98450 12345"}, {"layout", "a5"}};
  EXPECT_EQ(answer(keeper.write_shop(shop)), nullptr);
  EXPECT_EQ(answer(SettingsKeeper(folders()).read_shop()),
            (json{{"shop", shop}, {"notice", nullptr}}));

  // Each of these letters takes three bytes in UTF-8, so 500 of them make 1,500 bytes. That they
  // are accepted, and 501 refused, shows that the limit counts characters and not bytes.
  const std::string devanagari_500 = [] {
    std::string text;
    for (int i = 0; i < 500; ++i) text += "क";
    return text;
  }();
  // A write replaces the whole shop: the name, phone and layout written before are gone from the
  // last check of this test.
  EXPECT_EQ(answer(keeper.write_shop({{"footer", devanagari_500}})), nullptr);
  const std::vector<std::pair<json, std::string>> refused{
      {json::array({"name"}), "The shop settings must be an object of texts."},
      {"Asha", "The shop settings must be an object of texts."},
      {{{"name", 12}}, "The shop setting \"name\" must be a text."},
      {{{"name", {{"first", "Asha"}}}}, "The shop setting \"name\" must be a text."},
      {{{"footer", devanagari_500 + "क"}},
       "The shop setting \"footer\" is longer than 500 characters."},
      {[] {
         json many;
         // Every text stays below 500 characters, but 20 of 450 make 9,000 bytes, over the 8,192
         // of 8 KiB, so only the limit on the whole can refuse them.
         for (int i = 0; i < 20; ++i) many["line" + std::to_string(i)] = std::string(450, 'x');
         return many;
       }(),
       "The shop settings are larger than 8 KiB."},
  };
  for (const auto& [value, why] : refused) EXPECT_EQ(refusal(keeper.write_shop(value)), why);
  // what was kept stays
  EXPECT_EQ(answer(keeper.read_shop())["shop"], (json{{"footer", devanagari_500}}));
}

TEST_F(SettingsKeeperTest, TheShopAndTheBackupFolderAreKeptSideBySide) {
  SettingsKeeper keeper(folders());
  const json shop{{"name", "Asha"}};
  ASSERT_EQ(answer(keeper.write_shop(shop)), nullptr);
  const auto usb = full_path("/media/usb");
  EXPECT_EQ(keeper.keep_backup_folder(usb), std::nullopt);
  EXPECT_EQ(keeper.keep_backup_folder("media/usb"),
            "The folder media/usb is not a full path.");  // and nothing changes
  SettingsKeeper again(folders());
  EXPECT_EQ(again.backup_folder(), path_from_utf8(usb));
  EXPECT_EQ(answer(again.read_shop())["shop"], shop);
  // Clearing the backup folder takes its member out of the file and leaves the shop in place.
  EXPECT_EQ(again.keep_backup_folder(std::nullopt), std::nullopt);
  EXPECT_EQ(json::parse(file_text(settings_file())), (json{{"shop", shop}}));
}

TEST_F(SettingsKeeperTest, ABadSettingsFileGivesTheDefaultsWithANoticeOnce) {
  fs::create_directories(settings_file().parent_path());
  // The outer closing brace is absent, so this is not valid JSON.
  put_file(settings_file(), R"({"shop": {"name": "Asha")");
  SettingsKeeper keeper(folders());
  const auto first = answer(keeper.read_shop());
  EXPECT_EQ(first["shop"], nullptr);
  EXPECT_EQ(first["notice"],
            "The settings file could not be read (it is not valid JSON); the program uses its "
            "defaults. The unreadable file was kept as settings.json.bad.");
  // The same keeper, asked again, has no notice left to give.
  EXPECT_EQ(answer(keeper.read_shop()), (json{{"shop", nullptr}, {"notice", nullptr}}));
  EXPECT_EQ(keeper.backup_folder(), std::nullopt);

  // a shop member of the wrong kind is no object to hand on
  put_file(settings_file(), R"({"shop": ["Asha"]})");
  // This file is valid JSON, so the notice speaks of the shop member alone.
  EXPECT_EQ(answer(SettingsKeeper(folders()).read_shop())["notice"],
            "The shop settings in the settings file are not in order; the defaults are used.");
}

TEST(SettingsKeeperFolders, WithoutASettingsFolderNothingIsWritten) {
  TempFolder cwd;
  const auto was = fs::current_path();
  // The config folder below is a relative path. If it were used, it would resolve against this
  // empty working folder and show up in the listing at the end.
  fs::current_path(cwd.path());
  SettingsKeeper keeper(UserFolders{.documents = std::nullopt, .home = "", .config = "config"});
  EXPECT_EQ(keeper.folder(), fs::path());
  EXPECT_EQ(std::get<Refusal>(keeper.write_shop(json::object())).text,
            "The shop settings cannot be kept: the desktop names no settings folder.");
  EXPECT_EQ(keeper.keep_backup_folder(full_path("/media/usb")),
            "The backup folder cannot be kept: the desktop names no settings folder.");
  EXPECT_TRUE(cwd.names().empty());
  // Leaves the temporary folder before it is destroyed, since Windows does not remove a process's
  // current directory and later tests need one that exists.
  fs::current_path(was);
}

}  // namespace
}  // namespace varnello
