/*
 * Runs may_open_address over a list of addresses to open, a longer list to refuse, and two of
 * about a megabyte each. Each address of a list is streamed into its own check, so a failure names
 * the address and the loop still goes on to the next.
 */
#include "open_address.hpp"

#include <gtest/gtest.h>

#include <string>

namespace varnello {
namespace {

TEST(OpenAddress, OpensWebMailAndTelephoneAddresses) {
  for (const std::string_view address :
       {"https://example.com", "http://example.com/catalogue?item=7", "https://ab",
        "mailto:shop@example.com", "mailto:ab", "tel:9876543210", "https://example.com\n"})
    EXPECT_TRUE(may_open_address(address)) << address;
}

TEST(OpenAddress, RefusesEverythingElse) {
  for (const std::string_view address : {
           "javascript:alert(document.cookie)",
           "javascript://example.com/%0Aalert(1)",
           "file:///etc/passwd",
           "file://example.com/share",
           "data:text/html,<script>alert(1)</script>",
           "blob:varnello://app/7d8f",
           "varnello://app/customers",
           "about:blank",
           "https://",
           "https://a",      // a word character, then nothing
           "https://-evil",  // not a word character
           "https:// example.com",
           "https://\nexample.com",
           "https://a\nb",
           " https://example.com",
           "HTTPS://EXAMPLE.COM",
           "ftp://example.com",
           "mailto:",
           "mailto:?subject=x",
           "tel:+919876543210",  // "+" is no word character
           "tel:",
           "",
       })
    EXPECT_FALSE(may_open_address(address)) << address;
}

// 1 << 20 adds 1,048,576 characters, which can exhaust the stack of a matcher that recurses once
// per character.
TEST(OpenAddress, CopesWithAVeryLongAddress) {
  const std::string long_allowed = "https://a" + std::string(1 << 20, 'b');
  const std::string long_refused = "javascript:" + std::string(1 << 20, 'b');
  EXPECT_TRUE(may_open_address(long_allowed));
  EXPECT_FALSE(may_open_address(long_refused));
}

}  // namespace
}  // namespace varnello
