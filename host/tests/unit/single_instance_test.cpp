#include "single_instance.hpp"

#include <gtest/gtest.h>

#include <set>

namespace varnello {
namespace {

TEST(InstanceSocketName, OneNamePerProfileFolderStableAndShort) {
  const std::string folder = "/home/asha/.local/share/com.kelvorashop.dev";
  EXPECT_EQ(instance_socket_name(folder), instance_socket_name(folder));
  // fixed, so two builds of the program find each other
  EXPECT_EQ(instance_socket_name(""), "varnello/profile/cbf29ce484222325");

  std::set<std::string> names;
  for (const auto* other : {"/home/asha/.local/share/com.kelvorashop.dev",
                            "/home/ravi/.local/share/com.kelvorashop.dev",
                            "/home/asha/.local/share/com.kelvorashop.dev/",
                            "/home/asha/.local/share/com.kelvorashop.devx"})
    names.insert(instance_socket_name(other));
  EXPECT_EQ(names.size(), 4u);

  // an abstract socket name holds at most 107 bytes, whatever the folder
  EXPECT_LE(instance_socket_name(std::string(4096, 'x')).size(), 107u);
}

}  // namespace
}  // namespace varnello
