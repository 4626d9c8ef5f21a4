/*
 * Checks has_render_node on one temporary folder that gains a file at a time, so each expectation
 * builds on the files before it: "card0" alone is not enough, "renderD128" beside it is.
 */
#include "painting.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "backup_fixtures.hpp"

namespace varnello {
namespace {

using fixtures::TempFolder;

TEST(Painting, AGpuIsARenderNodeInTheFolder) {
  const TempFolder dri;
  EXPECT_FALSE(has_render_node(dri.path())) << "an empty folder";
  EXPECT_FALSE(has_render_node(dri / "absent")) << "no folder at all";
  std::ofstream(dri / "card0").put('\n');
  EXPECT_FALSE(has_render_node(dri.path())) << "a display card alone draws nothing for programs";
  std::ofstream(dri / "renderD128").put('\n');
  EXPECT_TRUE(has_render_node(dri.path()));
}

}  // namespace
}  // namespace varnello
