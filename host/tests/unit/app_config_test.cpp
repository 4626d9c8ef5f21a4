/*
 * Compares the program's version constant with the first line of the version file and pins down
 * which texts the version parser takes.
 */
#include "app_config.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace varnello {
namespace {

TEST(SemanticVersion, TheProgramsVersionIsTheOneInVersionWhichThePageReadsToo) {
  std::ifstream file(VARNELLO_VERSION_FILE);
  std::string written;
  std::getline(file, written);
  EXPECT_EQ(config::version, written);
  EXPECT_TRUE(parse_semantic_version(config::version)) << config::version;
}

TEST(SemanticVersion, ReadsMajorMinorPatch) {
  EXPECT_EQ(parse_semantic_version("1.0.2"), (SemanticVersion{1, 0, 2}));
  EXPECT_EQ(parse_semantic_version("10.20.300"), (SemanticVersion{10, 20, 300}));
  EXPECT_EQ(parse_semantic_version("0.0.0"), (SemanticVersion{0, 0, 0}));
}

// Each text breaks the form in one way, such as a leading zero, a sign or a fourth part.
// 99999999999 does not fit a 32-bit integer, so it must be refused, not wrapped.
TEST(SemanticVersion, RefusesWhatIsNotMajorMinorPatch) {
  for (const std::string_view text :
       {"", "1", "1.0", "1.0.", ".0.2", "1..2", "01.0.2", "1.0.02", "1.0.2.3", "1.0.-2", "+1.0.2",
        "1.0.2 ", "v1.0.2", "1.0.x", "99999999999.0.0"})
    EXPECT_FALSE(parse_semantic_version(text)) << text;
}

}  // namespace
}  // namespace varnello
