// What the tests of the services that keep files in the user's folders
// share: a home folder of their own, the desktop's folders in it, and a
// command's outcome read as its answer or its refusal.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "backup_fixtures.hpp"
#include "commands.hpp"
#include "shell.hpp"

namespace varnello::fixtures {

class HomeTest : public testing::Test {
 protected:
  // The desktop's documents, home, settings and data folders, all in the home.
  UserFolders folders() const {
    return {(home / "Documents").string(), home.path().string(), (home / "config").string(),
            (home / "data").string()};
  }
  fs::path settings_file() const { return home / "config" / "varnello" / "settings.json"; }

  // The answer's value; a refusal fails the test.
  static nlohmann::json answer(const CommandOutcome& outcome) {
    if (const auto* refusal = std::get_if<Refusal>(&outcome)) {
      ADD_FAILURE() << "refused: " << refusal->text;
      return nullptr;
    }
    return std::get<Answer>(outcome).value;
  }
  // The refusal's text; an answer fails the test.
  static std::string refusal(const CommandOutcome& outcome) {
    if (const auto* refused = std::get_if<Refusal>(&outcome)) return refused->text;
    ADD_FAILURE() << "answered: " << std::get<Answer>(outcome).value;
    return "";
  }

  TempFolder home;
};

}  // namespace varnello::fixtures
