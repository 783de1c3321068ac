/*
 * Runs PeersRequired under several values of one environment variable, of which only "1" may give
 * true, and puts the variable back as it was.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/os/testing/peers.h"

namespace os::testing {
namespace {

TEST(PeersRequired, OnlyTheValueOneRequiresThePeers) {
  const char* saved = std::getenv("ZOLT_REQUIRE_PEERS");
  // Copied because setenv and unsetenv can invalidate the pointer from getenv.
  const std::optional<std::string> before = saved ? std::optional<std::string>(saved) : std::nullopt;
  struct Case {
    const char* value;  // nullptr: unset
    bool required;
  };
  const Case cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"yes", false}, {"1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    if (c.value == nullptr) {
      unsetenv("ZOLT_REQUIRE_PEERS");
    } else {
      setenv("ZOLT_REQUIRE_PEERS", c.value, 1);
    }
    EXPECT_EQ(PeersRequired(), c.required);
  }
  // Unset and empty are different states, so an absent variable is removed again rather than set
  // to an empty text.
  if (before) {
    setenv("ZOLT_REQUIRE_PEERS", before->c_str(), 1);
  } else {
    unsetenv("ZOLT_REQUIRE_PEERS");
  }
}

}  // namespace
}  // namespace os::testing
