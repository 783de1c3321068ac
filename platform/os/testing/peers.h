#pragma once

#include <cstdlib>
#include <string_view>

namespace os::testing {

// Whether a test whose peer program (crashmail, binkd) is not installed
// fails instead of skipping itself: set ZOLT_REQUIRE_PEERS=1 where every peer
// must be there, so that a broken install cannot pass unnoticed as skips.
inline bool PeersRequired() {
  const char* value = std::getenv("ZOLT_REQUIRE_PEERS");
  return value != nullptr && std::string_view(value) == "1";
}

}  // namespace os::testing
